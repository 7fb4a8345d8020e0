#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// A node of the keyword trie.
struct DFAState {
    std::map<char16_t, std::unique_ptr<DFAState>> goto_;
    DFAState* failure_ = nullptr;  ///< The node of the longest proper suffix that is also a path from the root.
    DFAState* parent_ = nullptr;
    std::vector<std::u16string> output_;  ///< The keywords that end here, the longest first.

    DFAState& add_goto(char16_t unit);
    DFAState* child(char16_t unit) const;
};

/// Finds prohibited words in one pass over a text (Aho-Corasick). Texts go in and come out as UTF-8.
class DFA {
public:
    explicit DFA(const std::vector<std::string>& words = {});

    /// The running game's filter, built from the prohibited-word table on first use.
    static DFA& get_dfa();

    /// Replaces the keywords and rebuilds.
    void init(const std::vector<std::string>& words);
    /// Takes effect at the next rebuild.
    void add_keyword(std::string_view keyword);
    void delete_keyword(std::string_view keyword);
    void rebuild_dfa();

    /// The text with each prohibited word replaced by three asterisks.
    std::string search(std::string_view text) const;
    /// True when the text is not allowed as a name.
    bool fei_fa(std::string_view text) const;

private:
    const DFAState* walk(const DFAState* state, char16_t unit) const;
    void link_failures();

    std::unique_ptr<DFAState> start_state_;
    std::vector<std::u16string> key_words_;
};

}  // namespace dw
