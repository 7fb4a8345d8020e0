/*
 * Gives a scenario's commands checked access to their words, where a missing or malformed one is a
 * fault that ends the line.
 */
#include "drive/extensions.h"

#include "platform/formats/text.h"

namespace dw {

const std::string& scenario_line::word(size_t index) const {
    if (index >= m_words.size()) fail("a word is missing");
    return m_words[index];
}

double scenario_line::number(size_t index) const {
    const std::optional<double> value = parse_double(word(index));
    if (!value) fail("\"{}\" is not a number", word(index));
    return *value;
}

std::string scenario_line::rest(size_t index) const {
    // An index past the last word is clamped, giving an empty string.
    return join(std::span(m_words).subspan(std::min(index, m_words.size())), " ");
}

}  // namespace dw
