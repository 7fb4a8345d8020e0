/*
 * Drives an actor's animation in two ways: through the parameters and states of its animator, and
 * through named clips cross-faded on the clip_player of m_show_obj. The animator setters do
 * nothing on an actor without an animator. play_anim records the clip and speed that
 * update_rand_anim returns to after an idle variant. The update methods count down by delta_time
 * or compare positions between calls, so they depend on being called regularly. run_anim turns
 * movement into the run and idle actions.
 */
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/assets/assets.h"
#include "platform/base/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

constexpr float k_idle_fade = 0.3F;

float next_idle_wait() { return random_float(5, 10); }

}  // namespace

bool unit::has_anim_parameter(std::string_view name) const { return m_animator && m_animator->has_parameter(name); }

void unit::set_animator_float(std::string_view name, float value) {
    if (m_animator) m_animator->set_float(name, value);
}

void unit::set_animator_bool(std::string_view name, bool value) {
    if (m_animator) m_animator->set_bool(name, value);
}

void unit::set_animator_int(std::string_view name, int value) {
    if (m_animator) m_animator->set_int(name, value);
}

void unit::set_animator_timer(const std::string& name, float value) {
    const auto timer = std::ranges::find(m_animator_timer, name, &s_animator_timer::m_name);
    if (timer == m_animator_timer.end()) {
        m_animator_timer.push_back({name, value});
    } else {
        timer->m_value = value;
    }
}

void unit::play_state(std::string_view name) {
    if (m_animator) m_animator->play(name);
}

void unit::update_animator_value() {
    if (!m_animator) return;
    for (s_animator_timer& timer : m_animator_timer) {
        // Written before the subtraction, so that the animator also gets the final value at or
        // below zero: 0.03 with frames of 0.02 gives 0.03, 0.01, then -0.01 from there on. The
        // timer stays in the list and keeps writing that value.
        m_animator->set_float(timer.m_name, timer.m_value);
        if (timer.m_value > 0) timer.m_value -= delta_time();
    }
}

const s_animator_action* unit::get_animator_action(const std::string& name) const {
    const auto found = m_animator_actions.find(name);
    return found == m_animator_actions.end() ? nullptr : &found->second;
}

void unit::add_anim_clip(const std::string& res) {
    const ref<clip_player> clips = m_show_obj->get<clip_player>();
    // A clip goes by what follows the last slash of the path, or by the whole path if it has none,
    // as npos + 1 is 0.
    if (!clips || clips->has_clip(res.substr(res.rfind('/') + 1))) return;
    const auto source = use<assets>().load<node_template>(res);
    const ref<mesh_renderer> model = source ? source->prototype().get_below<mesh_renderer>() : nullptr;
    if (!model || !model->m_model) return log_error("anim_clip null :{}", res);
    clips->add_clips(model->m_model);
}

void unit::play_anim(const std::string& name, float speed, float fade, queue_mode mode) {
    const ref<clip_player> clips = m_show_obj->get<clip_player>();
    if (!clips || !clips->has_clip(name)) return;
    clips->cross_fade(name, fade, mode, speed);
    m_play_anim = name;
    m_play_speed = speed;
    // Starting a clip drops the idle variants, so add_rand_anim has to come after play_anim.
    m_random_anims.clear();
}

void unit::add_rand_anim(std::string anim) {
    m_random_anims.push_back(std::move(anim));
    m_rand_anim_time = next_idle_wait();
}

void unit::update_rand_anim() {
    if (m_random_anims.empty()) return;
    if (m_rand_anim_time > 0) {
        m_rand_anim_time -= delta_time();
        return;
    }
    const ref<clip_player> clips = m_show_obj->get<clip_player>();
    const std::string& idle = random_pick(m_random_anims);
    if (!clips || !clips->has_clip(idle) || !clips->has_clip(m_play_anim)) return;
    clips->cross_fade(idle, k_idle_fade);
    // Queued behind the idle variant, so the actor falls back to its usual clip and speed once
    // that has ended.
    clips->cross_fade(m_play_anim, k_idle_fade, queue_mode::complete_others, m_play_speed);
    m_rand_anim_time = next_idle_wait();
}

void unit::run_anim() {
    const bool moved = flat(owner().local_position() - m_old_pos) != vec3{};
    // Updated before the early return, so that a shift made during a skill isn't taken for walking
    // afterwards.
    m_old_pos = owner().local_position();
    if (m_move_skill_time > game_time() || is_die()) return;

    // Judged by the animation last set, so an action starts only when movement begins or ends, not
    // on each call.
    const bool running = m_anim_name == "run";
    if (moved && !running) {
        set_animator_bool("sneak", m_sneak);
        action("run");
    } else if (!moved && running) {
        action("idle");
    }
}

}  // namespace dw
