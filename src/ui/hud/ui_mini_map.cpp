/*
 * Places markers for the hero, other units, beans and special places on the map picture. The
 * hero's marker moves with update() and units are redrawn by a timer four times a second, while
 * beans and places change when messages arrive. All positions go through put(), which converts
 * them with get_2d_pos(). Unit and bean markers are hidden and reused instead of destroyed. The
 * enter_dungeon message removes the old place markers, so those of a new map must be announced
 * after it.
 */
#include "ui/hud/ui_mini_map.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/widgets/image.h"
#include "player/player.h"
#include "ui/framework/view.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_bean.h"
#include "world/camera/camera_root.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

/// The view cone's picture points at a corner.
constexpr float k_cone_angle = 45;

void hide_all(const std::vector<ref<node>>& tags) {
    for (const ref<node>& each : tags) each->set_active(false);
}

}  // namespace

DW_COMPONENT(ui_mini_map);

void ui_mini_map::fields(field_list& f) {
    f("home_tag", m_home_tag);
    f("born_tag", m_born_tag);
    f("shop_tag", m_shop_tag);
    f("bean_tag", m_bean_tag);
}

void ui_mini_map::start() {
    every("updata_map", 0, 0.25, [this] {
        if (is_live()) updata_map();
    });
}

// The picture's rectangle sets the scale, each side on its own.
vec2 ui_mini_map::get_2d_pos(vec3 pos) const {
    const scene_manager& map = world();
    // Before a map is built its width would make the division below fail.
    if (map.m_width <= 0) return pos;
    const vec2 picture = at<rect>("map").size();
    // With a tile size of 2, a map 50 tiles wide and a picture 200 wide, x = 24 lands at 25 * 200
    // / 100 = 50.
    return {(pos.x + 1) * picture.x / (scene_manager::m_tile_size * static_cast<float>(map.m_width)),
            (pos.z + 1) * picture.y / (scene_manager::m_tile_size * static_cast<float>(map.m_height))};
}

void ui_mini_map::put(node& tag, vec3 pos) const {
    tag.at<rect>(".").set_offset(get_2d_pos(pos));
    tag.set_active(true);
}

void ui_mini_map::update() {
    const node& hero = profile().m_unit->owner();
    node& tag = at("player_root/player_tag");
    put(tag, hero.position());
    // A turn about the vertical axis becomes a turn of the flat picture in the opposite sense. A
    // camera at 90 degrees gives -135 with the cone's corner; the hero's arrow, which has no such
    // offset, would get -90.
    tag.at("cam").set_local_euler({0, 0, -(game().m_player_cam->at("cam").local_euler().y + k_cone_angle)});
    tag.at("lookat").set_local_euler({0, 0, -hero.local_euler().y});
    // A map that needs no loading screen never tells the HUD of its new picture.
    at<image>("map").m_texture = world().m_mini_map;
}

void ui_mini_map::updata_map() {
    // Hiding all markers returns them to the pools, from which get_tag() hands them out again
    // below.
    hide_all(m_boss);
    hide_all(m_units);
    const unit& hero = *profile().m_unit;
    for (const unit* each : game().units()) {
        if (each == &hero || !each->m_data || each->is_die()) continue;
        // Rank goes before camp: a boss on the hero's own side still gets the boss marker.
        const bool boss = each->m_data->m_t_unit->m_rank == e_unit_rank::boss;
        put(get_tag(boss                          ? e_tag::boss
                    : each->m_camp == hero.m_camp ? e_tag::friendly
                                                  : e_tag::enemy),
            each->position());
    }
}

// Hands out a hidden marker of the kind, or clones one when none is free. Enemies and friends
// share a pool, so the node's name, "0" or "1", tells them apart. The caller must activate the
// marker before asking again, or it would get the same one; put() does that.
node& ui_mini_map::get_tag(e_tag kind) {
    auto& pool = kind == e_tag::boss ? m_boss : m_units;
    const std::string name = std::to_string(static_cast<int>(kind));
    for (const ref<node>& each : pool) {
        if (!each->is_active() && each->name() == name) return *each;
    }
    const char* pattern = kind == e_tag::boss ? "boss_tag" : kind == e_tag::friendly ? "friend_tag" : "enemy_tag";
    node& made = at(pattern).clone(at(kind == e_tag::boss ? "boss_root" : "unit_root"));
    made.set_name(name);
    return *pool.emplace_back(made);
}

void ui_mini_map::update_beans() {
    hide_all(m_beans);
    size_t shown = 0;
    for (const ref<unit_bean>& bean : hero_controller()->m_beans) {
        if (!bean || bean->Get) continue;
        // The pool grows to the largest number shown so far: after three beans, a fourth adds
        // bean_3, and later updates reuse it.
        if (shown == m_beans.size())
            m_beans.emplace_back(m_bean_tag->clone(at("bean_root")))->set_name(fmt::format("bean_{}", shown));
        put(*m_beans[shown++], bean->owner().position());
    }
}

void ui_mini_map::add_place(const node& pattern, std::string_view parent, const s_message& message) {
    put(pattern.clone(at(parent)), {message.m_floats[0], message.m_floats[1], message.m_floats[2]});
}

void ui_mini_map::message(const s_message& message) {
    const std::string& type = message.m_type;
    if (type == "enter_dungeon") {
        hide_all(m_beans);
        m_home_tag->set_active(false);
        for (const char* parent : {"home_root", "shop_root"}) sys::remove_child(at(parent));
    }
    if (type == "starup_trigger" || type == "get_bean") update_beans();
    if (type == "set_home_tag") add_place(*m_home_tag, "home_root", message);
    if (type == "set_born_tag") add_place(*m_born_tag, "home_root", message);
    if (type == "set_shop_tag") add_place(*m_shop_tag, "shop_root", message);
    // This moves the one home marker itself, whereas set_home_tag adds a copy under home_root.
    if (type == "home_tag") put(*m_home_tag, profile().m_unit->position());
}

}  // namespace dw
