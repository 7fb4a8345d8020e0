// The hero's controls, its automatic attack, and the beginning and end of a run.

#include "units/hero/unit_player.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/widgets/controls/slider.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/ai/ai_find_target.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_survival_mode.h"
#include "units/hero/unit_work.h"
#include "world/camera/camera_root.h"
#include "world/objects/unit_interact.h"

namespace dw {
namespace {

constexpr std::string_view k_tip_busy_building = "100186";
constexpr std::string_view k_tip_silenced = "100145";
constexpr std::string_view k_tip_no_mana = "100146";

constexpr float k_panic_turn_time = 0.2F;
constexpr float k_ahead_angle = 120;
constexpr float k_ahead_distance = 100;

}  // namespace

DW_COMPONENT(unit_player);

void unit_player::fields(field_list& f) {
    unit_ai::fields(f);
    f("lock", m_lock);
    f("uav_root", m_uav_root);
}

// The links are made here and not at the start, since the first map is entered in the frame that makes the hero.
void unit_player::on_create() {
    unit_ai::on_create();
    m_player = m_unit->m_unit_player = this;
    m_light = get<unit_light>();
    m_unit_work = get<unit_work>();
    m_unit_work->m_unit_player = this;
    bus().add_handle(this);
}

void unit_player::start() {
    if (!init()) return;
    profile().init_equip_skill();
    every("heal_mp", 0, 1, [this] { heal_mp(); });
    if (game().m_player_cam) m_cam = game().m_player_cam->find("cam");
}

void unit_player::update() {
    if (!activate() || m_lock) return;
    move();
    // Asked before the timer runs down: the map renews it just as it ends, but later in the frame.
    if (!is_battle() && std::exchange(m_ui_win, false)) ui().show_win();
    m_battle_time = std::max(0.0F, m_battle_time - delta_time());
}

void unit_player::message(const s_message& message) {
    if (!m_unit->m_data) return;
    if (message.m_type == "start_loading") {
        m_unit->m_activate = false;
        if (!profile().m_at_home) ui().hide_ui();
        m_unit->action("hide_object");
    } else if (message.m_type == "end_loading") {
        const bool at_home = profile().m_at_home;
        if (at_home) m_unit->m_activate = true;
        m_unit->action(at_home ? "show_object" : m_born_action);
    }
}

void unit_player::move() {
    if (m_lock_time > game_time()) return stop_move(false);
    if (data().has_buffer_type(e_type_buffer::e_fear)) return fear();
    if (!m_joy_move) return;

    // A panel that has taken the HUD's place has the keys too.
    const bool steered = ui().is_open("main_gui");
    const vec3 wanted = steered ? read_direction() : vec3{};
    m_joy_move->follow({wanted.x, wanted.z});  // the stick on the screen shows where the keys steer
    if (steered && read_skill_buttons()) return;
    const bool moving = wanted != vec3{};
    m_move = direction_of(flat(m_cam ? m_cam->local_rotation() * wanted : wanted));

    if (moving && !m_unit_work->m_auto_dig) {
        unit_move();
        m_skill_target = nullptr;
        m_select_interact = nullptr;
        m_ai_find_target->clear();
        m_start_work = false;
    } else if (m_start_work) {
        work();
    } else {
        if (moving) m_unit_move->set_rotation(m_move);
        pursue();
    }
    if (!m_start_work) m_unit_work->Update_ex();
}

/// Right and forward as seen on the screen. Keys and the pad win over the stick on the screen.
vec3 unit_player::read_direction() const {
    const input& controls = use<input>();
    const float across = controls.axis("JoyStickLX");
    const float down = controls.axis("JoyStickLY");
    vec3 direction{};
    if (controls.held(e_key::w) || down < 0) direction.z = 1;
    if (controls.held(e_key::s) || down > 0) direction.z = -1;
    if (controls.held(e_key::a) || across < 0) direction.x = -1;
    if (controls.held(e_key::d) || across > 0) direction.x = 1;
    return direction != vec3{} ? direction : vec3(m_joy_move->value().x, 0, m_joy_move->value().y);
}

/// True when a cast has begun.
bool unit_player::read_skill_buttons() {
    const input& controls = use<input>();
    for (const auto& [button, index] : {std::pair{e_key::pad_3, 2U}, {e_key::pad_2, 1U}, {e_key::pad_1, 0U}}) {
        if (!controls.held(button)) continue;
        const auto loadout = data().loadout();
        const std::shared_ptr<skill> wanted = index < loadout.size() ? loadout[index] : nullptr;
        // A button that is held repeats the cast, but not the refusal.
        if (!wanted || wanted->is_release() || !(controls.pressed(button) || refusal_of(*wanted).empty())) return false;
        release_skill(wanted);
        return wanted->is_release();
    }
    return false;
}

void unit_player::fear() {
    if (game_time() > m_fear_time) {
        m_move = from_yaw(random_float(0, 360)) * k_forward;
        m_fear_time = game_time() + k_panic_turn_time;
    }
    unit_move();
}

void unit_player::pursue() {
    // A hand on a cage or a chest finishes its move before the sword takes over again.
    if (m_select_interact && m_unit->m_action_name == m_select_interact->m_player_action) return stop_move(true);
    if (!m_skill) return stop_move(true);
    if (m_skill->is_release()) {
        m_unit_move->stop_move();
        if (has_target()) face(m_skill_target->position());
        return;
    }
    if (!get_skills().empty() && m_skill != get_skills().front()) {
        m_skill = get_skills().front();
        m_skill_target = nullptr;
    }
    if (data().has_buffer_type(e_type_buffer::e_invisible)) return stop_move(true);

    if (m_skill_target && m_skill_target->is_die()) m_skill_target = nullptr;
    // Looks again also while a living target stands out of reach or out of sight: holding on to it would leave the
    // hero standing idle under the blows of a foe beside it until the far one dies.
    if (!is_target_in_reach()) player_find_enemy();
    if (is_target_in_reach()) return release_attack();
    stop_move(true);
}

bool unit_player::is_target_in_reach() const {
    return has_target() && m_unit->unit_dis(*m_skill_target) < m_skill->row().m_max_dis &&
           !raycast(m_skill_target->owner());
}

void unit_player::player_find_enemy() {
    struct nearest {
        unit* m_unit;
        float m_gap;
    };
    nearest ahead{nullptr, data().m_t_unit->m_find_range};
    nearest elsewhere = ahead;

    m_ai_find_target->search();
    for (const skill_target& each : m_ai_find_target->m_targets) {
        if (!each.m_unit || !m_unit->is_enemy(*each.m_unit, false)) continue;
        const bool is_ahead =
            sys::CurveRange(position(), m_move, each.m_unit->position(), 0, k_ahead_distance, k_ahead_angle);
        nearest& best = is_ahead ? ahead : elsewhere;
        const float gap = m_unit->unit_dis(*each.m_unit);
        if (gap <= best.m_gap && !raycast(each.m_unit->owner())) best = {each.m_unit.get(), gap};
    }
    m_skill_target = ahead.m_unit ? ahead.m_unit : elsewhere.m_unit;
}

void unit_player::release_attack() {
    stop_move(false);
    m_unit->action_ex("show_weapon");
    m_skill->release_start();
    aim_cast();
}

/// The key of the tip that says why a skill cannot be cast; empty when nothing but its cooldown is against it.
std::string_view unit_player::refusal_of(skill& wanted) const {
    if (m_unit_work->m_build) return k_tip_busy_building;
    if (data().has_buffer_type(e_type_buffer::e_stop_skill)) return k_tip_silenced;
    const bool ready = !wanted.is_cool() && !wanted.is_release() && !m_unit->is_die();
    return ready && !data().has_mp(wanted.row().m_mp_cost) ? k_tip_no_mana : "";
}

void unit_player::release_skill(const std::shared_ptr<skill>& cskill) {
    if (const auto refusal = refusal_of(*cskill); !refusal.empty()) return game().show_tip(tr(refusal));
    if (cskill->is_cool() || cskill->is_release() || m_unit->is_die()) return;
    if (data().has_buffer_type(e_type_buffer::e_stun)) return;

    data().cost_mp(cskill->row().m_mp_cost);
    stop_move(true);
    for (const std::shared_ptr<skill>& each : get_skills()) {
        if (each) each->cool_time(cskill->row().m_time);
    }
    m_unit->action_ex("show_weapon");
    cskill->m_release = m_unit;
    cskill->release_start();
    m_skill = cskill;
    m_skill_target = nullptr;
}

void unit_player::set_sneak(bool sneak) {
    m_unit->m_sneak = sneak;
    if (m_unit->m_anim_name == "run") m_unit->action("idle");
}

void unit_player::heal_mp() { data().heal_mp(); }

void unit_player::defeated(e_defeated_reason reason) {
    ui_manager& panels = ui();
    panels.hide_confirm();
    panels.hide_others_ui();
    panels.hide_detailed();
    if (!panels.is_open("main_gui")) panels.show_main_gui();
    panels.show_defeated(reason);
    bus().add_message("game_defeated");
}

void unit_player::revive() {
    if (!m_survival) return;
    for (const s_t_shop_card* card : m_survival->m_shop_card) {
        if (card->m_type == e_card_type::Buff)
            skill_manager::release_skill(card->m_skill, card->m_quality, *m_unit, *m_unit);
    }
}

void unit_player::restart() {
    forget_surroundings();
    m_light->restart();
    data().restart();
    m_unit_work->clear_build();
    data().refresh_skill();
    if (const auto run = std::exchange(m_survival, nullptr)) {
        run->reset();
        reset_skills();
    }
    m_unit->revive(1, false);
    m_ui_win = m_start_work = false;
    bus().add_message("restart_ui_skill");
    bus().add_message("refresh_quick_bar");
    profile().save();
}

void unit_player::reset_skills() {
    data().add_row_skills();
    m_skill = get_skills().empty() ? nullptr : get_skills().front();
    for (const auto& book : data().m_skill_books) profile().add_skill(book->get_skill(), false);
    profile().init_equip_skill();
}

}  // namespace dw
