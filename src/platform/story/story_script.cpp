/*
 * Turns a story's text into a flat list of commands and a map from labels to positions in it. Each
 * line is cut into words, and the first decides whether it is a label or a command; blank and
 * comment lines leave nothing behind but still count, so that the places in errors match the text.
 */
#include "platform/story/story_script.h"

#include "platform/assets/asset_file.h"
#include "platform/formats/text.h"

namespace dw {
namespace {

/// The words of a line. Quotes keep blanks within a word, and outside them '#' begins a comment.
std::vector<std::string> words_of(std::string_view line, const std::string& place) {
    // There is one word from the start, so that back() is valid for the first letter. Several
    // blanks in a row leave empty words, which are erased at the end.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (const char letter : trim(line)) {
        if (letter == '"') {
            quoted = !quoted;
        } else if (!quoted && letter == '#') {
            break;
        } else if (!quoted && (letter == ' ' || letter == '\t')) {
            words.emplace_back();
        } else {
            words.back() += letter;
        }
    }
    if (quoted) fail("{}: a quote is not closed", place);
    std::erase(words, "");
    return words;
}

story_command read_command(const std::vector<std::string>& words, const std::string& place) {
    story_command command{words.front(), "", {}, place};
    for (const std::string& word : std::span(words).subspan(1)) {
        // The first '=' divides the word, so `a=b=c` gives `a` the value `b=c`. A parameter given
        // twice keeps its last value.
        if (const size_t equals = word.find('='); equals != std::string::npos) {
            command.m_parameters[word.substr(0, equals)] = word.substr(equals + 1);
        } else if (!std::exchange(command.m_value, word).empty()) {
            fail("{}: a command takes one unnamed value; put quotes around several words", place);
        }
    }
    return command;
}

}  // namespace

std::shared_ptr<story_script> story_script::load(const asset_file& file) {
    auto script = std::make_shared<story_script>();
    script->m_path = file.m_path;
    int number = 0;
    for (const std::string& line : split(file.m_bytes, '\n')) {
        const std::string place = fmt::format("{}:{}", file.name(), ++number);
        const std::vector<std::string> words = words_of(line, place);
        if (words.empty()) continue;
        const std::string& first = words.front();
        if (!first.starts_with('[')) {
            script->m_commands.push_back(read_command(words, place));
        } else if (words.size() > 1 || !first.ends_with(']')) {
            fail("{}: a label is one word in brackets, on a line of its own", place);
        } else if (!script->m_labels.emplace(first.substr(1, first.size() - 2), script->m_commands.size()).second) {
            fail("{}: a second label {}", place, first);
        }
    }
    return script;
}

std::optional<size_t> story_script::find_label(const std::string& label) const {
    const auto found = m_labels.find(label);
    return found == m_labels.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace dw
