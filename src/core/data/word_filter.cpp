/*
 * Builds a trie of UTF-16 keywords with failure links and runs texts through it one unit at a
 * time. The keywords are held in a list, and `rebuild_dfa` turns the whole list into fresh nodes,
 * so a change to the list reaches `search` and `fei_fa` only after it has run. Both carry one
 * state through `walk`; the first masks what it finds, the second stops at the first hit.
 */
#include "core/data/word_filter.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <deque>

namespace dw {
namespace {

constexpr std::u16string_view k_mask = u"***";

std::u16string to_units(std::string_view text) {
    std::string valid;
    // `utf8to16` throws on malformed input, so broken sequences are replaced first.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return utf8::utf8to16(valid);
}

bool is_letter_or_digit(char16_t unit) {
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9');
}

bool is_ideograph(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; }

void mask_all(std::u16string& text, const std::u16string& word) {
    // Resuming behind the mask keeps this pass from matching the asterisks it has just put in.
    for (auto at = text.find(word); at != text.npos; at = text.find(word, at + k_mask.size()))
        text.replace(at, word.size(), k_mask);
}

}  // namespace

DFAState& DFAState::add_goto(char16_t unit) {
    auto& next = goto_[unit];
    if (!next) {
        next = std::make_unique<DFAState>();
        next->parent_ = this;
    }
    return *next;
}

DFAState* DFAState::child(char16_t unit) const {
    const auto found = goto_.find(unit);
    return found == goto_.end() ? nullptr : found->second.get();
}

DFA::DFA(const std::vector<std::string>& words) { init(words); }

void DFA::init(const std::vector<std::string>& words) {
    key_words_.clear();
    for (const std::string& word : words) add_keyword(word);
    rebuild_dfa();
}

void DFA::add_keyword(std::string_view keyword) {
    std::u16string units = to_units(keyword);
    // An empty word would end at the root and so count as found everywhere.
    if (!units.empty() && std::ranges::find(key_words_, units) == key_words_.end())
        key_words_.push_back(std::move(units));
}

void DFA::delete_keyword(std::string_view keyword) {
    // The rebuild also brings in words added since the last one.
    if (std::erase(key_words_, to_units(keyword)) > 0) rebuild_dfa();
}

void DFA::rebuild_dfa() {
    start_state_ = std::make_unique<DFAState>();
    start_state_->failure_ = start_state_.get();
    for (const std::u16string& word : key_words_) {
        DFAState* state = start_state_.get();
        for (const char16_t unit : word) state = &state->add_goto(unit);
        // The node's own word goes in before `link_failures` appends the shorter ones, which puts
        // the longest first, as `search` expects.
        state->output_.push_back(word);
    }
    link_failures();
}

/// Breadth first, so that a node's failure link is complete before its children need it.
void DFA::link_failures() {
    DFAState* const root = start_state_.get();
    std::deque<DFAState*> queue;
    // The first level is linked apart from the rest: looked up from the root, such a node would
    // find itself as its own fallback.
    for (auto& [unit, first] : root->goto_) {
        first->failure_ = root;
        queue.push_back(first.get());
    }
    for (; !queue.empty(); queue.pop_front()) {
        for (auto& [unit, next] : queue.front()->goto_) {
            queue.push_back(next.get());
            DFAState* fallback = queue.front()->failure_;
            while (fallback != root && !fallback->child(unit)) fallback = fallback->failure_;
            // With "abc" and "bc", the node "ab" falls back to "b", whose child for 'c' is "bc".
            // So "abc" links to "bc" and takes over its output, and reaching it reports both
            // words.
            DFAState* const suffix = fallback->child(unit);
            next->failure_ = suffix ? suffix : root;
            if (suffix) next->output_.insert(next->output_.end(), suffix->output_.begin(), suffix->output_.end());
        }
    }
}

const DFAState* DFA::walk(const DFAState* state, char16_t unit) const {
    while (state != start_state_.get() && !state->child(unit)) state = state->failure_;
    const DFAState* const next = state->child(unit);
    return next ? next : state;
}

std::string DFA::search(std::string_view text) const {
    const std::u16string units = to_units(text);
    std::u16string masked = units;
    const DFAState* state = start_state_.get();
    // The scan reads the unmasked units, because masking can change the length of the text and
    // would upset the state.
    for (const char16_t unit : units) {
        state = walk(state, unit);
        // The other outputs are suffixes of the first, so they lie inside what it masks.
        if (!state->output_.empty()) mask_all(masked, state->output_.front());
    }
    return utf8::utf16to8(masked);
}

bool DFA::fei_fa(std::string_view text) const {
    const DFAState* state = start_state_.get();
    for (const char16_t unit : to_units(text)) {
        // Skipping letters and digits keeps them from being used to break a word up.
        if (is_letter_or_digit(unit)) continue;
        // Spaces, punctuation and surrogate halves end here, so a name with any of them is refused
        // whatever the keywords are.
        if (!is_ideograph(unit)) return true;
        state = walk(state, unit);
        if (!state->output_.empty()) return true;
    }
    return false;
}

}  // namespace dw
