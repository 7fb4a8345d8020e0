#pragma once

#include "platform/widgets/rect.h"

namespace dw {

class camera;

/// Where a point of the world appears on the canvas, from its bottom left; far outside it when behind the camera.
vec2 world_to_canvas(const camera& view, vec3 point);

/// Texts that jump out of things in the world, drift upwards and fade. Its inactive children are the styles: labels
/// named "white", "red" and so on.
class floating_text : public component {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void late_update() override;

    /// Shows `text` over a node, and stays where the node was last seen should it go.
    void add(std::string text, const node& over, std::string_view style);
    /// The same, unless that text is still showing over that node: a notice that every blow of a flurry repeats
    /// stays one text, where a stack of them would run into each other.
    void add_once(std::string text, const node& over, std::string_view style);

private:
    struct floater {
        ref<rect> m_box;
        ref<const node> m_over;
        std::string m_text;
        vec3 m_point;
        float m_drift;
        float m_lift;  ///< Above the others that came out of the same node a moment before.
        float m_age = 0;
    };

    float m_height = 0.4F;  ///< World units above the node.
    float m_clearance = 0;  ///< Canvas units further up, to start clear of what stands over the node, such as a bar.
    float m_life = 0.9f;
    float m_rise = 56;
    std::vector<floater> m_floaters;
    int m_added = 0;
};

}  // namespace dw
