#pragma once

#include "platform/scene/node.h"

namespace dw {

class image;
class label;

/// The box in which a story's lines appear letter by letter, beside their speaker's name and portrait.
class story_printer : public component {
public:
    void fields(field_list& f) override;
    void update() override;

    /// Shows the box and starts on a line. `portrait` is a picture's asset path; it and `author` may be empty.
    void print(std::string text, const std::string& author, const std::string& portrait);
    bool is_printing() const { return m_shown < m_text.size(); }

    /// Shows the rest of the line at once.
    void finish();
    /// While the player is to choose, the line is not to be gone on with, so its mark stays away.
    void set_choosing(bool choosing);

private:
    void show_text();

    ref<label> m_body;
    ref<label> m_author;
    ref<image> m_portrait;
    ref<node> m_more;  ///< The mark that the line is complete.
    float m_letters_per_second = 50;

    std::string m_text;
    size_t m_shown = 0;  ///< In bytes.
    float m_letters_due = 0;
    bool m_choosing = false;
};

}  // namespace dw
