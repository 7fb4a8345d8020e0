#pragma once

#include "platform/render/roster.h"

namespace dw {

class texture;

struct screen_ray {
    vec3 m_origin;
    vec3 m_direction;
};

/// Looks along its node's +Z. Live cameras are drawn in ascending `m_depth`, each followed by its stack.
///
/// Screen points are in the window's pixels from the bottom left; their z is the distance in front of the camera.
class camera : public listed<camera> {
public:
    void fields(field_list& f) override;

    /// The live camera of lowest depth that draws a perspective view to the window; empty when there is none.
    static ref<camera> main();

    vec3 world_to_screen(vec3 point) const;
    vec3 screen_to_world(vec3 point) const;
    screen_ray screen_to_ray(vec2 point) const;

    /// Has `other` drawn right after this camera, over its picture, instead of in its own turn.
    void add_to_stack(camera& other);

    /// Draws into a new texture of that size from now on, for a raw image to show.
    const std::shared_ptr<texture>& render_to_texture(ivec2 size);

    mat4 view_matrix() const;
    mat4 projection_matrix() const;

    void on_create() override;

    float m_field_of_view = 45;  ///< vertical
    bool m_orthographic = false;
    float m_orthographic_size = 5;  ///< half the height seen
    float m_near = 0.3F;
    float m_far = 100;
    int m_depth = 0;
    layer_set m_layers;
    vec4 m_viewport{0, 0, 1, 1};  ///< left, bottom, width and height, as shares of the target
    bool m_clear = true;          ///< false draws over what is there

    /// A camera with its own light (a portrait's) ignores the scene's atmosphere and clears to `m_background`.
    bool m_own_light = false;
    color m_ambient{0.6F, 0.6F, 0.7F, 1};
    color m_background{0};

    std::shared_ptr<texture> m_target;  ///< none for the window
    std::vector<ref<camera>> m_stack;

    /// Where the one to be seen stands. Rock between that place and the camera sinks to knee height there, so that
    /// a figure in a narrow tunnel is not hidden by the wall nearest the camera. None for a camera that shows no one.
    std::optional<vec3> m_focus;

private:
    /// The viewport in pixels of the window or the target.
    vec4 pixel_viewport() const;

    vec2 m_target_size{0};
};

/// Keeps its node where the main camera's line of sight comes down to a height.
class view_follower : public component {
public:
    void fields(field_list& f) override { f("height", m_height); }
    void update() override;

private:
    float m_height = 0;
};

}  // namespace dw
