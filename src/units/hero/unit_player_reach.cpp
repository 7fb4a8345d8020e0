// What is within the hero's reach: drops, interactables, beans, triggers and drones.

#include "core/sys.h"
#include "platform/scene/node_template.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/ai/ai_kinds.h"
#include "units/ai/senses.h"
#include "units/ground.h"
#include "units/hero/unit_bean.h"
#include "units/hero/unit_player.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr std::string_view k_tip_bag_full = "100001";
constexpr int k_sound_bag_full = 21;
constexpr int k_sound_bean = 98;
constexpr float k_farthest_interactable = 100;
constexpr float k_guide_spacing = 3;
constexpr const char* k_free_anchor = "null";

// `add_drop` claims drops of these kinds for the hero at once; the rest wait in `m_drops` until
// they are fetched.
bool flies_by_itself(const item& found) {
    return contains(std::array{e_item_res, e_item_autouse, e_item_survival_exp, e_item_survival_coin}, found.type());
}

/// The anchor that a drone of this name has had, or else the last free one.
ref<node> find_anchor(const std::vector<ref<node>>& anchors, std::string_view name) {
    // Null when no anchor has this name and none is free, which makes `add_uav` give up.
    ref<node> free;
    for (const ref<node>& each : anchors) {
        if (each->name() == name) return each;
        if (each->name() == k_free_anchor) free = each;
    }
    return free;
}

}  // namespace

// Only the references are let go; nothing is destroyed here. Anchors get the free name back, so
// that `find_anchor` can hand them out again.
void unit_player::forget_surroundings() {
    m_drops.clear();
    m_interacts.clear();
    m_beans.clear();
    m_triggers.clear();
    m_select_interact = nullptr;
    m_skill_target = nullptr;
    for (const ref<node>& anchor : m_uav_root) anchor->set_name(k_free_anchor);
}

void unit_player::add_drop(item_drop& drop) {
    std::erase(m_drops, nullptr);
    if (flies_by_itself(need(drop.m_item, "a drop's item"))) {
        // A set `m_player` marks a drop as claimed, and a claimed drop is not listed for picking
        // by hand.
        drop.m_player = this;
    } else if (!drop.m_player) {
        add_once(m_drops, drop);
    }
}

void unit_player::remove_drop(item_drop& drop) { std::erase(m_drops, &drop); }

// Being const, this cannot sweep null entries out, so it compares counts: three entries of which
// two are null give 2 < 3, true; an empty list gives 0 < 0, false.
bool unit_player::find_drop() const { return std::ranges::count(m_drops, nullptr) < std::ssize(m_drops); }

void unit_player::pick_drop() {
    std::erase(m_drops, nullptr);
    if (!m_drops.empty()) fetch_drop(*m_drops.front());
}

void unit_player::fetch_drop(item_drop& drop) {
    // The bag is checked before the drop leaves the list, so a refused drop stays there and can be
    // tried again.
    if (profile().is_bag_full(drop.m_item)) {
        game().show_tip(tr(k_tip_bag_full));
        return game().play_sound(k_sound_bag_full);
    }
    remove_drop(drop);
    drop.m_player = this;
}

bool unit_player::pick_drop(item_drop& drop) {
    const bool at_home = profile().m_at_home;
    // At home a resource is taken with a count of 0. The count has to change before `add_item`
    // sees the item.
    if (at_home && drop.m_item->type() == e_item_res) drop.m_item->m_num = 0;
    if (!profile().add_item(drop.m_item, !at_home, true)) return false;
    game().play_sound(drop.m_item, e_item_status::e_item_pick);
    return true;
}

void unit_player::add_interact(unit_interact& cunit) { add_once(m_interacts, cunit); }

void unit_player::remove_interact(unit_interact& cunit) {
    std::erase_if(m_interacts, [&](const ref<unit_interact>& each) { return !each || each == &cunit; });
}

bool unit_player::find_interact() const { return std::ranges::count(m_interacts, nullptr) < std::ssize(m_interacts); }

ref<unit_interact> unit_player::get_interact() {
    ref<unit_interact> nearest;
    float least = k_farthest_interactable;
    // A null entry gets the current `least` as its gap and so fails the test below. The comparison
    // is strict: of gaps 5, 3 and 3 the first 3 wins, and anything at 100 or farther is never
    // chosen. The selection is overwritten even when nothing was found.
    for (const ref<unit_interact>& each : m_interacts) {
        const float gap = each ? unit::unit_dis(owner(), each->owner()) : least;
        if (gap >= least) continue;
        nearest = each;
        least = gap;
    }
    return m_select_interact = nearest;
}

void unit_player::activate_interacts() {
    // Walking clears the selection, and the button may well be pressed before the HUD has asked for it again.
    if (!m_select_interact && !get_interact()) return;
    face(m_select_interact->owner().position());
    stop_move(true);

    const std::string& action = m_select_interact->m_player_action;
    // Without a matching animation the interaction completes at once; otherwise it waits for the
    // action's "unit_interact" event.
    if (!m_unit->has_atcion(action)) return activate_interact_completed();
    m_unit->action(action);
    m_unit->set_event_action("unit_interact", [this] { activate_interact_completed(); });
}

void unit_player::activate_interact_completed() {
    // The selection is emptied before `activate` runs, so a repeated event finds null and does
    // nothing.
    if (const ref<unit_interact> used = std::exchange(m_select_interact, nullptr)) used->activate(false);
}

void unit_player::starup_trigger(e_trigger_type type) {
    // Walking backwards keeps the indices still to come valid after an erase. The entry is copied
    // and erased before `StarUp`, so each trigger starts once, and one registered meanwhile lands
    // at the end, where this pass no longer looks. Null entries go whatever the type.
    for (size_t i = m_triggers.size(); i-- > 0;) {
        const ref<ITrigger> each = m_triggers[i];
        if (each && each->Type != type) continue;
        m_triggers.erase(m_triggers.begin() + static_cast<std::ptrdiff_t>(i));
        if (each) each->StarUp();
    }
}

void unit_player::init_bean(unit_bean& bean) { m_beans.emplace_back(bean); }

int unit_player::count_beans(bool get) const {
    return static_cast<int>(
        std::ranges::count_if(m_beans, [get](const auto& each) { return each && each->Get == get; }));
}

void unit_player::get_bean() {
    game().play_sound(k_sound_bean);
    // The bean must have its `Get` set before this call, or the last one would still count as
    // missing.
    if (count_beans(false) == 0) world().action_time_ecent("collect_beans");
    bus().add_message("get_bean");
}

void unit_player::add_uav(int id, const std::string& name) {
    // The predicate also destroys the drone being replaced; null and doomed entries leave the list
    // in the same sweep.
    std::erase_if(m_uav, [&](const ref<unit>& each) {
        if (each && each->owner().name() == name) each->owner().destroy();
        return !each || each->is_doomed();
    });
    // A replacement finds the anchor that already bears its name, so it uses up no further one.
    const ref<node> anchor = find_anchor(m_uav_root, name);
    if (!anchor) return log_warning("the hero has no anchor left for the drone {}", id);
    anchor->set_name(name);

    const ref<unit> drone = game().create_unit(id, m_unit);
    if (!drone) return;
    drone->m_camp = m_unit->m_camp;
    drone->owner().set_name(name);
    drone->owner().set_rotation(random_quarter_turn());
    drone->owner().set_position(anchor->position());
    auto& brain = drone->at<unit_uav>(".");
    brain.m_target = anchor;
    brain.m_master = m_unit;
    m_uav.push_back(drone);
}

void unit_player::guide(ref<node> target) {
    for (const dw::guide* marker : game().m_unit_root->get_all_below<dw::guide>()) marker->owner().destroy();
    if (!target) return;

    const vec3 way_back = position() - target->position();
    // Distances are measured from the target toward the hero: with 10 between them, markers stand
    // at 3, 6 and 9, and with 3 or less there are none. Each is turned toward the target.
    for (float along = k_guide_spacing; along < glm::length(way_back); along += k_guide_spacing) {
        instantiate("effect/common_fubiao01", target->position() + direction_of(way_back) * along,
                    look_rotation(flat(-way_back)), game().m_unit_root)
            .at<dw::guide>(".")
            .Init(*target, along);
    }
}

}  // namespace dw
