/*
 * Reveals a line of text bit by bit: print() starts it with nothing shown, update() adds letters
 * by real time and finish() jumps to the end. They all change one byte count and then call
 * show_text(), which cuts the visible part from the whole line, so the count must stay on a
 * letter's boundary.
 */
#include "platform/story/story_printer.h"

#include "platform/widgets/image.h"
#include "platform/widgets/label.h"

namespace dw {
namespace {

/// Where the letter that begins at `at` ends. A colour tag counts as one letter, so that it is never cut in two.
size_t letter_end(const std::string& text, size_t at) {
    if (const size_t close = text.find('>', at); text[at] == '<' && close != std::string::npos) return close + 1;
    // In UTF-8 the later bytes of a letter look like 10xxxxxx, so "é", two bytes long, is stepped
    // over whole.
    const auto continues = [&](size_t index) { return (static_cast<unsigned char>(text[index]) & 0xC0) == 0x80; };
    do ++at;
    while (at < text.size() && continues(at));
    return at;
}

}  // namespace

DW_COMPONENT(story_printer);

void story_printer::fields(field_list& f) {
    f("body", m_body);
    f("author", m_author);
    f("portrait", m_portrait);
    f("more", m_more);
    f("letters_per_second", m_letters_per_second);
}

void story_printer::print(std::string text, const std::string& author, const std::string& portrait) {
    owner().set_active(true);
    m_author->set_text(author);
    m_portrait->set_picture(portrait);
    m_portrait->owner().set_active(!portrait.empty());
    m_text = std::move(text);
    m_shown = 0;
    m_letters_due = 0;
    show_text();
}

void story_printer::update() {
    if (!is_printing()) return;
    // The fraction is carried over: at 50 letters a second and 60 frames, 0.83 is due after one
    // frame and 1.67 after two, which shows the first letter and keeps 0.67.
    m_letters_due += real_delta_time() * m_letters_per_second;
    for (; m_letters_due >= 1 && is_printing(); --m_letters_due) m_shown = letter_end(m_text, m_shown);
    show_text();
}

void story_printer::finish() {
    m_shown = m_text.size();
    show_text();
}

void story_printer::set_choosing(bool choosing) {
    m_choosing = choosing;
    show_text();
}

void story_printer::show_text() {
    m_body->set_text(m_text.substr(0, m_shown));
    m_more->set_active(!is_printing() && !m_choosing);
}

}  // namespace dw
