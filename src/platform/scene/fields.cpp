/*
 * Turns the text of template attributes into typed values and finds the nodes, components and
 * methods that such text names. The simple forms rest on pieces_of, which splits, and
 * parse_number, which converts; malformed text ends in fail. A template_call is checked against
 * its class when it is parsed, but the component to call is looked up only at invoke, from the
 * node upwards.
 */
#include "platform/scene/fields.h"

#include <charconv>

#include "platform/scene/node.h"

namespace dw {
namespace {

// Returns views into text, so they live no longer than it does. Pieces lose their outer spaces and
// empty ones are dropped: "a| b c |" split at "|" gives "a" and "b c".
std::vector<std::string_view> pieces_of(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        std::string_view piece = text.substr(0, text.find_first_of(separators));
        // The last piece has no separator behind it, so the extra 1 must be capped at what is
        // left.
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
        piece.remove_prefix(std::min(piece.find_first_not_of(' '), piece.size()));
        piece = piece.substr(0, piece.find_last_not_of(' ') + 1);
        if (!piece.empty()) pieces.push_back(piece);
    }
    return pieces;
}

template <class Number, class... Base>
void parse_number(std::string_view text, Number& value, Base... base) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, base...);
    // The whole text has to be used up, so "12px" fails although from_chars reads the 12; empty
    // and out-of-range texts fail as well.
    if (error != std::errc{} || end != text.end()) fail("\"{}\" is not a number", text);
}

template <class Vector>
void parse_vector(std::string_view text, Vector& value) {
    const auto numbers = pieces_of(text, " ,");
    if (numbers.size() != 1 && std::ssize(numbers) != value.length()) {
        fail("\"{}\" is not {} numbers", text, value.length());
    }
    // A single number fills each component: "2" makes a vec3 of 2, 2, 2, whereas "1 2" has already
    // failed above.
    for (int i = 0; i < value.length(); ++i) parse_field(numbers[numbers.size() == 1 ? 0 : i], value[i]);
}

/// The nearest node of that name: `from` or one below it, else the same for each ancestor in turn.
ref<node> nearest_named(node& from, std::string_view name) {
    for (ref<node> scope = from; scope; scope = scope->parent()) {
        if (scope->name() == name) return scope;
        if (const ref<node> below = scope->find_deep(name)) return below;
    }
    return nullptr;
}

}  // namespace

void parse_field(std::string_view text, bool& value) {
    if (text != "true" && text != "false") fail("\"{}\" is neither true nor false", text);
    value = text == "true";
}

void parse_field(std::string_view text, int& value) { parse_number(text, value); }

void parse_field(std::string_view text, float& value) {
    parse_number(text, value);
    // from_chars accepts "inf" and "nan", which are kept out here.
    if (!std::isfinite(value)) fail("\"{}\" is not a number", text);
}

void parse_field(std::string_view text, std::string& value) { value = text; }
void parse_field(std::string_view text, vec2& value) { parse_vector(text, value); }
void parse_field(std::string_view text, vec3& value) { parse_vector(text, value); }

void parse_field(std::string_view text, vec4& value) {
    if (!text.starts_with('#')) return parse_vector(text, value);
    if (text.size() != 7 && text.size() != 9) fail("\"{}\" is not a colour", text);
    value.a = 1;
    // Reads two hex digits per channel: "#ff8000" gives 1, about 0.502 and 0, and alpha keeps the
    // 1 set above. Only the nine-character form reaches i = 3 and overwrites it.
    for (int i = 0; 1 + 2 * i < std::ssize(text); ++i) {
        unsigned channel = 0;
        parse_number(text.substr(1 + 2 * i, 2), channel, 16);
        value[i] = static_cast<float>(channel) / 255;
    }
}

void parse_field(std::string_view text, template_call& value) {
    const auto parts = pieces_of(text, ".()");
    value = {};
    if (text.empty()) return;
    if (parts.size() < 2) fail("\"{}\" is not of the form class.method(argument)", text);
    const component_type* type = find_component_type(parts[0]);
    if (!type) fail("there is no component \"{}\"", parts[0]);
    method_list offered;
    // The sample exists only to list its methods. It has no owner node, so a component's
    // constructor and methods() must not rely on one.
    const auto sample = type->m_create();
    sample->methods(offered);
    if (std::ranges::none_of(offered.m_methods, [&](const auto& each) { return each.first == parts[1]; })) {
        fail("{} offers no method \"{}\"; name it in its methods()", parts[0], parts[1]);
    }
    value = {std::string(parts[0]), std::string(parts[1]), ""};
    // Cut from the raw text rather than taken from parts, which also split at dots:
    // "shop.buy(item.2)" keeps "item.2" whole.
    if (const size_t open = text.find('('); open != std::string_view::npos) {
        value.m_argument = text.substr(open + 1, text.rfind(')') - open - 1);
    }
}

void template_call::invoke(node& from, std::string_view value) const {
    if (!*this) return;
    for (ref<node> scope = from; scope; scope = scope->parent()) {
        for (component* candidate : scope->get_all<component>()) {
            // Compares the registered name exactly, so a component of a derived class does not
            // answer to its base's name.
            if (candidate->type().m_name != m_class) continue;
            method_list offered;
            // Asked of each candidate anew, because the listed functions are bound to the object
            // that lists them.
            candidate->methods(offered);
            for (const auto& [name, method] : offered.m_methods) {
                if (name == m_method) return method(m_argument.empty() ? value : m_argument);
            }
        }
    }
    fail("no {} stands above \"{}\" to call {} on", m_class, from.path(), m_method);
}

std::vector<std::string_view> detail::split_field_list(std::string_view text) { return pieces_of(text, "|"); }

int detail::parse_choice(std::string_view text, std::string_view choices) {
    const auto names = pieces_of(choices, " ");
    // Names come first, and their position is the value: "center" in "left center right" gives 1.
    // Other text must be an integer.
    if (const auto found = std::ranges::find(names, text); found != names.end()) {
        return static_cast<int>(found - names.begin());
    }
    int number = 0;
    if (const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
        error != std::errc{} || end != text.end()) {
        fail("\"{}\" is none of: {}", text, choices);
    }
    return number;
}

object& detail::resolve_reference(node& from, std::string_view path, bool (*accepts)(const object&)) {
    ref<node> target;
    if (path.starts_with('#')) {
        // For "#panel/title" the slash is at 6, so "panel" is searched by name and "/title" is
        // passed on to find. Without a slash the name runs to the end and find gets an empty path.
        const size_t slash = std::min(path.find('/'), path.size());
        target = nearest_named(from, path.substr(1, slash - 1));
        if (target) target = target->find(path.substr(slash));
    } else {
        target = from.find(path);
    }
    if (!target) fail("there is no node \"{}\"", path);
    // The node itself is asked before its components, so a reference to a plain node ends here.
    if (accepts(*target)) return *target;
    for (component* each : target->get_all<component>()) {
        if (accepts(*each)) return *each;
    }
    fail("the node \"{}\" lacks the component that this field points at", path);
}

}  // namespace dw
