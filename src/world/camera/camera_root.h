#pragma once

#include "core/message_center.h"

namespace dw {

class camera;
class camera_control;
class unit;

/// The root of the camera rig. It follows an actor, or glides to a point for a scripted shot. Its child "cam" is the
/// pivot that the player turns, and the camera hangs behind that.
class camera_root : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void start() override;
    void late_update() override;
    void message(const s_message& message) override;

    void set_pos(vec3 position, float time);
    void set_unit(ref<unit> followed);
    void set_player();

    ref<camera> m_cam;
    ref<unit> m_unit;
    ref<camera_control> m_control;
};

/// On the camera: turns the pivot and sets the distance behind it, easing towards what the player asks for.
class camera_control : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void on_create() override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    void add_cam_rot(float x, float y);

    /// Back to the view that every map begins with.
    void restart();

    bool m_show = false;  ///< A scripted shot holds the rig.

private:
    void turn();
    bool zoom();
    void keep_distance();

    ref<camera> m_Camera;
    ref<node> m_root;
    quat originalRotation = k_no_rotation;

    // Degrees. A negative pitch looks down.
    float rotationX = 45;
    float rotationY = -30;
    float dst_x = 45;
    float dst_y = -30;
    float minimumY = -55;
    float maximumY = -30;
    float m_rot_speed = 1;

    // Offsets along the pivot's z; negative is behind it.
    float m_dis = -10;
    float m_cur_dis = -3;
    float m_max = -12;
    float m_min = -2;

    float m_scale_dis = 0;  ///< The distance between two pinching fingers in the last frame.
    bool m_cam_control_move = false;
};

}  // namespace dw
