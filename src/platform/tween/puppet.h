#pragma once

#include "platform/scene/node.h"

namespace dw {

/// Values at times, written "0:1 0.2:1.3 0.5:1" and joined by smooth steps.
struct keyframes {
    std::vector<vec2> m_keys;

    float length() const { return m_keys.empty() ? 0 : m_keys.back().x; }
    float sample(float time) const;
};
void parse_field(std::string_view text, keyframes& value);

/// What one property of one part of a `puppet` does in one clip: `<track clip="open" moves="turn" keys="0:0 0.3:40"/>`.
class track : public component {
public:
    /// `x`, `y` and `turn` are offsets from the part's place in the template; the others replace its value.
    enum class e_property { x, y, turn, scale, scale_x, scale_y, alpha };

    void fields(field_list& f) override;

    void pose(float time);
    /// Undoes the track.
    void rest();

    std::string m_clip;
    e_property m_property = e_property::y;
    keyframes m_keys;

private:
    void apply(float value);

    float m_rest = 0;
    float m_applied = 0;
    bool m_posed = false;
};

/// An animated picture: its parts are the nodes below it, and its named clips are their `track`s.
class puppet : public component {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void update() override;

    /// Puts every part back at rest and starts a clip; a `fault` when no part has it.
    void play(const std::string& clip, bool loop);
    const std::string& clip() const { return m_clip; }

    float m_speed = 1;

private:
    std::string m_idle;  ///< Loops whenever the puppet is shown without a clip.
    std::string m_clip;
    std::vector<ref<track>> m_tracks;
    float m_time = 0;
    float m_length = 0;
    bool m_loop = false;
};

}  // namespace dw
