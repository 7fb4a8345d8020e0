/*
 * Runs a drop from its appearance to its pickup: it makes the item and a hidden label, waits, then
 * switches its collider on. Touching it only puts it on the hero's list of drops, and leaving
 * takes it off again. The flight begins once m_player is set, and on arrival the drop destroys its
 * node and hands itself to the hero.
 */
#include "player/items/item_drop.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/scene/node_template.h"
#include "platform/widgets/label.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"
#include "ui/widgets/small_widgets.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr float k_closed_time = 1;
constexpr float k_flight_speed = 10;

/// The hero's controller, when the collider is the hero's. The model in the character panels has its switched off.
ref<unit_player> hero_behind(const collider& other) {
    const ref<unit_player> hero = other.get<unit_player>();
    return hero && hero->is_enabled() ? hero : nullptr;
}

}  // namespace

DW_COMPONENT(item_drop);

void item_drop::fields(field_list& f) {
    f("item_id", m_item_id);
    f("item_num", m_item_num);
    f("name_root", m_ui_name_root);
}

void item_drop::Init(const item& citem) {
    m_item_id = citem.id();
    m_item_num = citem.m_num;
}

void item_drop::start() {
    if (!game().m_ui_root) return;
    // An item assigned beforehand is kept with its rolls; otherwise one is made from the id and
    // count.
    if (!m_item) make_item();
    make_label();
    after(k_closed_time, [this] { open(); });
}

void item_drop::make_item() {
    m_item = create_item(m_item_id, std::max(m_item_num, 1));
    // The coin's row says how many one of it is worth: a count of 2 with a value of 50 becomes
    // 100.
    if (m_item->type() == e_item_survival_coin) m_item->m_num *= m_item->m_t_item->get_value_int(0);
}

void item_drop::make_label() {
    m_ui_name = instantiate("ui/item_drop_name", ui().find("prg_root"));
    view(m_ui_name).hide().as<world_screen_point>().m_root = m_ui_name_root;
    m_ui_name->get_below<label>()->m_color = m_item->get_quality_color();
    view(m_ui_name).text(m_item->m_name());
}

void item_drop::open() { get<collider>()->set_enabled(true); }

// Loot on its way to the hero hangs where it is while play is held, so that nothing it brings lands behind a pop-up.
void item_drop::update() {
    // The doomed test keeps a drop whose node is already destroyed from being handed over again.
    if (!m_player || is_doomed() || game().m_game_pause) return;
    const vec3 goal = m_player->owner().position();
    const float step = k_flight_speed * delta_time();
    // A frame of 0.02 seconds gives a step of 0.2, so a drop closer than that has arrived and
    // cannot overshoot.
    if (glm::distance(owner().position(), goal) >= step) {
        return owner().set_position(move_towards(owner().position(), goal, step));
    }
    owner().destroy();
    m_player->pick_drop(*this);
}

void item_drop::on_trigger_enter(collider& other) {
    if (const auto hero = hero_behind(other)) hero->add_drop(*this);
}

void item_drop::on_trigger_exit(collider& other) {
    if (const auto hero = hero_behind(other)) hero->remove_drop(*this);
}

void item_drop::on_destroy() {
    // The label hangs in the interface, not below the drop, so it would outlive the drop if it
    // were not destroyed here.
    if (m_ui_name) m_ui_name->destroy();
    if (sys::_instance && game().m_item_manager) game().m_item_manager->remove_drop(owner());
}

}  // namespace dw
