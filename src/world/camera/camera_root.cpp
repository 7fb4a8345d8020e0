#include "world/camera/camera_root.h"

#include "core/sys.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/tween/tween.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/layers.h"

namespace dw {
namespace {

constexpr float k_follow_rate = 15;
constexpr int k_shake_vibrato = 100;
constexpr float k_start_yaw = 45;
constexpr float k_steepest_pitch = -55;
constexpr float k_shot_distance = -10;
constexpr float k_stick_degrees = 3;
constexpr float k_units_per_pinched_pixel = 0.03F;

}  // namespace

DW_COMPONENT(camera_root);
DW_COMPONENT(camera_control);

void camera_root::fields(field_list& f) {
    f("cam", m_cam);
    f("control", m_control);
}

void camera_root::start() { bus().add_handle(this); }

// Late, so that the rig follows where the actor stands in the frame that is about to be drawn.
void camera_root::late_update() {
    if (m_unit && !m_unit->is_die()) {
        owner().set_local_position(
            blend(owner().local_position(), m_unit->owner().local_position(), delta_time() * k_follow_rate));
    }
    // The rig stands on whoever it follows, or on the point of a scripted shot: rock must not hide either.
    m_cam->m_focus = owner().position();
}

void camera_root::message(const s_message& message) {
    if (message.m_type != "shake_cam") return;
    tween::shake(m_cam->owner(), vec3(message.m_floats[0]), message.m_floats[0], k_shake_vibrato);
}

void camera_root::set_pos(vec3 position, float time) {
    m_unit = nullptr;
    m_control->m_show = true;
    tween::kill(owner());
    tween::move(owner(), position, time);
}

void camera_root::set_unit(ref<unit> followed) {
    tween::kill(owner());
    m_unit = followed;
    m_control->m_show = false;
}

void camera_root::set_player() { set_unit(profile().m_unit); }

void camera_control::fields(field_list& f) {
    f("root", m_root);
    f("rot_speed", m_rot_speed);
    f("dis", m_dis);
    f("cur_dis", m_cur_dis);
    f("max", m_max);
    f("min", m_min);
}

void camera_control::on_create() {
    m_Camera = get<camera>();
    originalRotation = owner().local_rotation();
}

void camera_control::start() { bus().add_handle(this); }

void camera_control::message(const s_message& message) {
    if (message.m_type == "cam_control_move_start") m_cam_control_move = true;
    if (message.m_type == "cam_control_move_end") m_cam_control_move = false;
    if (message.m_type == "end_loading") restart();
}

void camera_control::restart() {
    rotationX = dst_x = k_start_yaw;
    rotationY = dst_y = k_steepest_pitch;
    m_Camera->m_far = use<atmosphere>().m_fog_end;
}

void camera_control::add_cam_rot(float x, float y) {
    if (use<input>().touches().size() >= 2 && !m_cam_control_move) return;
    rotationX += x;
    rotationY += y;
}

void camera_control::update() {
    turn();
    if (!m_cam_control_move && zoom()) keep_distance();
}

void camera_control::turn() {
    rotationX += k_stick_degrees * use<input>().axis("JoyStickRX");
    rotationY += k_stick_degrees * use<input>().axis("JoyStickRY");
    rotationY = m_show ? k_steepest_pitch : std::clamp(rotationY, minimumY, maximumY);
    float yaw = rotationX;
    if (m_show) {
        // Headings a whole turn apart look alike. A shot looks from the one nearest the camera's, and the player's
        // waits within half a turn of it, so that neither swing goes the long way round.
        yaw = dst_x - std::remainder(dst_x, 360.F);
        rotationX = yaw + std::remainder(rotationX - yaw, 360.F);
    }
    dst_x = blend(dst_x, yaw, delta_time() * m_rot_speed);
    dst_y = blend(dst_y, rotationY, delta_time() * m_rot_speed);

    const vec3 angles = to_euler(originalRotation * from_euler({-dst_y, dst_x, 0}));
    m_root->set_local_euler({angles.x, angles.y, 0});
}

/// Takes the wheel and a pinch. False in the frame in which a pinch begins, when the camera stays where it is.
bool camera_control::zoom() {
    const input& controls = use<input>();
    const std::vector<touch>& fingers = controls.touches();
    float change = controls.wheel();
    if (fingers.size() < 2) {
        m_scale_dis = 0;
    } else if (fingers[0].m_delta != vec2{} || fingers[1].m_delta != vec2{}) {
        const float apart = glm::distance(fingers[0].m_position, fingers[1].m_position);
        const float before = std::exchange(m_scale_dis, apart);
        if (before == 0) return false;
        change += (apart - before) * k_units_per_pinched_pixel;
    }
    m_dis = std::clamp(m_dis + change, m_max, m_min);
    return true;
}

void camera_control::keep_distance() {
    const float wanted = m_show ? k_shot_distance : m_dis;
    const auto wall = use<physics>().raycast(m_root->position(), -m_root->forward(), std::abs(wanted),
                                             layer_bit(k_layer_camera_blocker));
    m_cur_dis = wall ? -wall->m_distance : blend(m_cur_dis, wanted, delta_time() * m_rot_speed);
    const vec3 place = owner().local_position();
    owner().set_local_position({place.x, place.y, m_cur_dis});
}

/// Has the interface camera drawn over the camera on its node.
class add_stack : public component {
public:
    void start() override {
        if (game().m_ui_cam) at<camera>(".").add_to_stack(*game().m_ui_cam);
    }
};
DW_COMPONENT(add_stack);

}  // namespace dw
