#pragma once

#include "platform/widgets/graphic.h"

namespace dw {

enum class e_font : std::uint8_t;

/// A text. It wraps within its rectangle and shrinks, down to `least_font_size`, when it would not fit.
class label : public graphic, public content_sizer {
public:
    label();
    ~label() override;

    void fields(field_list& f) override;

    const std::string& text() const { return m_text; }
    void set_text(std::string text) { m_text = std::move(text); }
    /// What the player reads: no tags, plain blanks.
    std::string shown_text();
    /// True when the text does not fit its rectangle even at its smallest.
    bool overflows();
    /// Where the last line ends, at half its height, in the node's own space.
    vec2 end_point();
    /// The part of its rectangle that the text takes, in the node's own space; empty without a text.
    area text_area();

    float content_width() override;
    float content_height(float width) override;

    e_font m_font{};
    float m_font_size = 20;
    float m_least_font_size = 14;
    anchor_point m_align;
    bool m_wrap = true;
    bool m_rich = true;  ///< Heeds `<color=#rrggbb>` tags.
    color m_outline{0};
    float m_outline_width = 2;

protected:
    void draw(painter& out, const area& box) override;

private:
    struct shaped;

    shaped& shape();
    shaped& fit(vec2 room);
    vec2 line_start(const area& box, size_t line) const;

    std::string m_text;
    std::unique_ptr<shaped> m_shaped;
};

}  // namespace dw
