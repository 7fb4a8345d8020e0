/*
 * Reads recipe text in two stages. `parse` builds a tree of statements and keeps arguments and
 * options as plain text. `evaluate` later works such a text out with the variables and dice that
 * its caller supplies, so one statement can give different values each time it is run. Mistakes in
 * either stage end in `statement::fail`, which puts the statement's file and line before the
 * message.
 */
#include "bake/model/syntax.h"

#include "platform/base/fault.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

namespace dw::recipe {

void statement::fail(const std::string& what) const { throw fault(m_place + ": " + what); }

const std::string& statement::argument(size_t index) const {
    if (index >= m_arguments.size()) fail("'" + m_verb + "' needs more arguments");
    return m_arguments[index];
}

// Returns the first match when a name is repeated, and null when it is absent. The pointer leads
// into this statement and lives no longer than it.
const std::string* statement::option(std::string_view name) const {
    for (const auto& [key, text] : m_options)
        if (key == name) return &text;
    return nullptr;
}

namespace {

void add_word(statement& line, const std::string& word) {
    const size_t equals = word.find('=');
    // The first word is the verb even if it holds '='. Later words split at their first '=', so
    // `a=b=c` sets `a` to `b=c`.
    if (line.m_verb.empty())
        line.m_verb = word;
    else if (equals == std::string::npos)
        line.m_arguments.push_back(word);
    else
        line.m_options.emplace_back(word.substr(0, equals), word.substr(equals + 1));
}

/// Recursive descent over one expression. Arithmetic is per element; a single number stands for as many as needed.
class calculator {
public:
    // Keeps views and references, so the text, variables, dice and statement must outlive the
    // calculator.
    calculator(std::string_view text, const variables& known, dice& chance, const statement& where)
        : m_whole(text), m_rest(text), m_known(known), m_chance(chance), m_where(where) {}

    value result() {
        value all = list();
        // The grammar stops at the first character it can't use, so leftovers such as the `)` in
        // `1)` are caught here.
        if (!m_rest.empty()) fail("unexpected '" + std::string(m_rest) + "'");
        return all;
    }

private:
    [[noreturn]] void fail(const std::string& what) const { m_where.fail(what + " in '" + std::string(m_whole) + "'"); }

    bool take(char sign) {
        if (!m_rest.starts_with(sign)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    template <class Operation>
    value combine(const value& a, const value& b, Operation operation) const {
        if (a.size() != b.size() && a.size() != 1 && b.size() != 1) fail("lists of different lengths");
        value out(std::max(a.size(), b.size()));
        // The remainder repeats a single number along the longer list: 2 * (1,2,3) is (2,4,6).
        for (size_t i = 0; i < out.size(); ++i) out[i] = operation(a[i % a.size()], b[i % b.size()]);
        // Division by zero gives an infinity or not-a-number instead of an exception, so the
        // results are inspected. A result too large for a float is caught here as well.
        if (!std::ranges::all_of(out, [](float number) { return std::isfinite(number); })) fail("division by zero");
        return out;
    }

    value list() {
        value all;
        do {
            // Nested lists flatten into one: `1,(2,3)*2` gives 1, 4, 6.
            const value next = sum();
            all.insert(all.end(), next.begin(), next.end());
        } while (take(','));
        return all;
    }

    value sum() {
        // A loop groups from the left, so 5-2-1 is 2; recursion on the right-hand side would make
        // it 4.
        for (value left = product();;) {
            if (take('+'))
                left = combine(left, product(), std::plus());
            else if (take('-'))
                left = combine(left, product(), std::minus());
            else
                return left;
        }
    }

    value product() {
        for (value left = term();;) {
            if (take('*'))
                left = combine(left, term(), std::multiplies());
            else if (take('/'))
                left = combine(left, term(), std::divides());
            else
                return left;
        }
    }

    value term() {
        // Binds tighter than the binary operators, and calls itself so that `--2` works.
        if (take('-')) return combine({-1.f}, term(), std::multiplies());
        if (take('(')) return closed_list();
        if (take('#')) return hex_color();
        // Must come before `from_chars`, which would accept `inf` and `nan` as numbers; here they
        // are looked up as names. The cast is needed because `isalpha` is undefined for negative
        // values.
        if (!m_rest.empty() && std::isalpha(static_cast<unsigned char>(m_rest[0]))) return named();
        float number = 0;
        const auto [end, error] = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), number);
        if (error != std::errc()) fail("a number is missing");
        m_rest.remove_prefix(end - m_rest.data());
        return {number};
    }

    value closed_list() {
        value inner = list();
        if (!take(')')) fail("')' is missing");
        return inner;
    }

    value hex_color() {
        unsigned rgb = 0;
        const char* end = std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), rgb, 16).ptr;
        // The end position shows how many digits were read, so both shorter and longer runs fail.
        // `#ff8000` becomes 1, 0.502, 0.
        if (end != m_rest.data() + 6) fail("a colour has six hex digits");
        m_rest.remove_prefix(6);
        return {(rgb >> 16) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f};
    }

    value named() {
        // A name runs up to the next operator, bracket or comma, so it may hold digits, dots and
        // underscores, but a hyphen is read as minus.
        const size_t length = std::min(m_rest.find_first_of("+-*/(),"), m_rest.size());
        const std::string name(m_rest.substr(0, length));
        m_rest.remove_prefix(length);
        if (take('(')) return call(name, closed_list());
        const auto found = m_known.find(name);
        if (found == m_known.end()) fail("unknown name '" + name + "'");
        return found->second;
    }

    // Angles are in degrees: sin(30) is 0.5. A known name with the wrong number of arguments also
    // reaches the final `fail`. Each `rand` advances the shared dice, so working out the same text
    // again gives a new number.
    value call(const std::string& name, const value& in) {
        constexpr float k_degree = std::numbers::pi_v<float> / 180;
        if (name == "sin" && in.size() == 1) return {std::sin(in[0] * k_degree)};
        if (name == "cos" && in.size() == 1) return {std::cos(in[0] * k_degree)};
        if (name == "rand" && in.size() == 2) return {m_chance.between(in[0], in[1])};
        fail("unknown function '" + name + "' of " + std::to_string(in.size()) + " numbers");
    }

    std::string_view m_whole, m_rest;
    const variables& m_known;
    dice& m_chance;
    const statement& m_where;
};

}  // namespace

std::vector<statement> parse(std::string_view text, const std::string& file) {
    // A stack of unfinished blocks. The first entry is a nameless root that collects the top-level
    // statements; the last is the block now being filled.
    std::vector<statement> open(1);
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        const statement blank{{}, {}, {}, {}, file + ":" + std::to_string(++number)};
        statement current = blank;
        // Files the current statement under the innermost open block. With no verb there is
        // nothing to file, so blank lines and repeated `;` do no harm.
        const auto finish = [&] {
            if (!current.m_verb.empty()) open.back().m_body.push_back(std::exchange(current, blank));
        };
        // Words are split at white space, so `{`, `}` and `;` count only when they stand alone;
        // `a;` is one word.
        std::istringstream words(line.substr(0, line.find("//")));
        for (std::string word; words >> word;) {
            if (word == "{") {
                if (current.m_verb.empty()) blank.fail("'{' must follow a command on its line");
                open.push_back(std::exchange(current, blank));
            } else if (word == "}") {
                finish();
                if (open.size() == 1) blank.fail("'}' closes nothing");
                // The block's owner comes off the stack before `finish`, which then files it in
                // its parent's body instead of its own.
                current = std::move(open.back());
                open.pop_back();
                finish();
            } else if (word == ";") {
                finish();
            } else {
                add_word(current, word);
            }
        }
        finish();
    }
    // Names the innermost open block, at the line where its verb stands.
    if (open.size() > 1) open.back().fail("'{' is never closed");
    return std::move(open[0].m_body);
}

// An empty seed leaves the starting state as it is, so all dice made without a seed give the same
// stream.
dice::dice(std::string_view seed) {
    for (const unsigned char letter : seed) m_state = (m_state ^ letter) * 16777619u;
}

float dice::between(float low, float high) {
    // Unsigned arithmetic wraps by definition, which keeps the stream repeatable. The state moves
    // on even when `low` equals `high`.
    m_state = m_state * 747796405u + 2891336453u;
    const unsigned mixed = ((m_state >> ((m_state >> 28) + 4)) ^ m_state) * 277803737u;
    // The top 24 bits fit a float exactly and give a fraction from 0 to just under 1.
    return low + (high - low) * float(mixed >> 8) / float(1 << 24);
}

value evaluate(std::string_view expression, const variables& known, dice& chance, const statement& where) {
    return calculator(expression, known, chance, where).result();
}

}  // namespace dw::recipe
