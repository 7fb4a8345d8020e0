// The HUD's skill buttons, quick bar, attack button and work button.

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/tween/tween.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_select_item.h"
#include "ui/framework/view.h"
#include "ui/hud/main_gui.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "units/hero/unit_work.h"
#include "world/objects/unit_interact.h"

namespace dw {
namespace {

// Stored in the profile's quick bar as well as used as the default for a slot that has no entry.
constexpr int k_empty_slot = -1;
/// For an interactable whose icon the work button does not have.
constexpr const char* k_any_use_icon = "use";

// If no child has the name, all of them are hidden, so callers must pass a name that exists or
// choose a fallback.
void show_only(const node& parent, std::string_view name) {
    for (node* each : parent.children()) each->set_active(each->name() == name);
}

}  // namespace

// Old icons are removed and all buttons hidden before the loadout is drawn, so a loadout that has
// become shorter leaves no button behind.
void main_gui::skill() {
    const view buttons = view(this, "fight/skills");
    ui_icons().remove_child_icon(*buttons);
    for (int i = 0; i < unit_data::k_loadout_size; ++i) buttons[i].hide();

    int shown = 0;
    for (const auto& each : m_unit->m_data->loadout()) {
        const view icon = buttons[shown++].show()["icon"].add_icon(ui_icons().create_skill_icon(each));
        icon.on_click([this, each] { m_unit_player->release_skill(each); });
    }
    // Empty entries and skills of the attack slot do not count. The button for choosing appears
    // only when more skills are known than the loadout can hold, as otherwise there is nothing to
    // choose between.
    const auto known = std::ranges::count_if(
        m_unit->m_data->m_skills, [](const auto& each) { return each && each->row().m_slot != e_skill_slot::attack; });
    view(this, "fight/select_skill").show(known > unit_data::k_loadout_size);
}

void main_gui::init_quick_bar() {
    refresh_quick_bar();
    for (int slot = 0; slot < QUICKBAR_COUNT; ++slot) {
        view(this, "quickbar")[slot]["add"].on_click([this, slot] { add_quick_bar(slot); });
        view(this, "quickbar")[slot]["none"].on_click([] { refuse("100151"); });
    }
}

void main_gui::refresh_quick_bar() {
    for (int slot = 0; slot < QUICKBAR_COUNT; ++slot)
        add_quick_item(profile().m_quick_bar.get(slot, k_empty_slot), slot);
}

void main_gui::add_quick_bar(int index) {
    ui().show_select_item([this, index](int id) {
        profile().m_quick_bar[index] = id;
        refresh_quick_bar();
    });
}

// Draws one slot and also corrects the profile: an item that has run out is replaced by the empty
// mark. Using the last one of a stack therefore brings the count to 0, empties the slot, and
// offers "add" if there is anything else to put there.
void main_gui::add_quick_item(int id, int index) {
    const view slot = view(this, "quickbar")[index];
    slot["icon"].clear();
    const int count = id == k_empty_slot ? 0 : profile().get_item_num(id);
    profile().m_quick_bar[index] = count > 0 ? id : k_empty_slot;
    slot["none"].show(count <= 0);
    slot["add"].show(count <= 0 && has_quick_item());
    if (count <= 0) return;

    const item_ptr shown = create_item(id, count);
    const view icon = slot["icon"].add_item(shown, false).on_click([this, shown, index] {
        // The slot is redrawn only after a successful use, which reads the new count from the
        // profile.
        if (use_quick_item(shown)) add_quick_item(shown->id(), index);
    });
    const auto drag_picture = [this, shown]() -> node& { return *view(this, "drag_quick").picture(shown->get_icon()); };
    ui().AddDrag(*icon, drag_picture, nullptr, nullptr, [this, index] {
        // A short drag leaves the slot alone. A long one empties the slot but takes nothing from
        // the bag.
        if (!end_drag_quick_item()) return;
        profile().m_quick_bar[index] = k_empty_slot;
        refresh_quick_bar();
    });
}

bool main_gui::has_quick_item() const { return !ui_select_item::candidates().empty(); }

// The larger of the two axes counts, not the straight distance. At the default of 80, a move of
// (70, 70) keeps the item although it is about 99 long, while (0, 81) removes it.
bool main_gui::end_drag_quick_item() const {
    const vec2 moved = glm::abs(ui().GetDragLocalMove());
    return std::max(moved.x, moved.y) > m_drag_distance;
}

bool main_gui::use_quick_item(const item_ptr& citem) {
    // The prohibition is tested first, so its message appears even when the item has run out.
    if (is_prohibit_use() || !profile().has_item(citem->id(), 1)) return false;
    // A crafted trap lands on the bar; as from the bag, it is set down in build mode, not used up.
    if (citem->type() == e_item_build) {
        // The search skips the places before k_bag_start, so an item held there is not the one
        // built.
        const auto carried =
            std::ranges::find_if(profile().hero().m_items | std::views::drop(k_bag_start),
                                 [&](const item_ptr& each) { return each && each->id() == citem->id(); });
        profile().m_unit->m_unit_player->build(*carried);
        game().m_item_detailed->hide();
        return true;
    }
    const auto effect = skill_manager::create_skill(citem->m_t_item->get_value_int(0), 0, m_unit);
    // The callback is set before the action starts, so that it is in place when the action raises
    // the event. It holds its own pointer to the item, which outlasts the removal below.
    m_unit->set_event_action("add_identify", [citem] { profile().add_identify(citem); });
    m_unit->action(effect->row().m_action, effect, 1);
    profile().consume_item(citem->id(), 1);
    game().m_item_detailed->hide();
    game().play_sound(citem, e_item_status::e_item_use);
    return true;
}

// Being at home takes precedence over being stunned, so only one message is given. A dead hero is
// refused too, but death has no message of its own.
bool main_gui::is_prohibit_use() const {
    const char* refusal = profile().m_at_home                                      ? "100149"
                          : m_unit->m_data->has_buffer_type(e_type_buffer::e_stun) ? "100153"
                                                                                   : nullptr;
    if (refusal) refuse(refusal);
    return refusal || m_unit->is_die();
}

void main_gui::show_build_mode() {
    const bool building = m_unit_work->m_build != nullptr;
    view(this, "openbuild").show(survival() && survival()->m_gear_num > 0);
    m_openbuild_on_btn->set_active(!building);
    m_openbuild_off_btn->set_active(building);
    // The hero strikes unasked, so all that the sword can be pressed for is to stop building.
    view(m_first_button, "attack/automatic").show(!building);
    view(m_first_button, "attack/stop_building").show(building);
}

void main_gui::press_attack() {
    tween::pulse(*m_first_button, 0.1F, 0.1F);
    m_unit_player->first();
}

void main_gui::show_work() {
    if (profile().m_at_home) return hide_work();
    // Entry 0 is passed over. The markers change only while the hero is working; otherwise they
    // keep their last state.
    for (size_t kind = 1; kind < m_works.size() && m_unit_player->m_working; ++kind)
        m_works[kind]->set_active(work_kind(kind) == m_unit_work->m_state);

    const std::string icon = work_icon();
    // An empty name means that there is nothing to do here, and hides the button.
    if (icon.empty()) return hide_work();
    if (icon != m_second_button_icon) second_button_icon(icon);
    m_second_button->set_active(true);
}

// Build mode comes first, then an interactable nearby, then the dig or remove state. Outside build
// mode this also sets the first button's icon to "attack", so the call is not a pure query.
std::string main_gui::work_icon() {
    if (m_unit_work->m_build) return "build";
    first_button_icon("attack");
    if (const ref<unit_interact> near = m_unit_player->get_interact())
        return near->m_pick.empty() ? k_any_use_icon : near->m_pick;
    return m_unit_work->m_state == work_kind::dig ? "dig" : m_unit_work->m_state == work_kind::remove ? "pick" : "";
}

void main_gui::hide_work() { m_second_button->set_active(false); }

// Called on each poll, so the children are gone through only when the name differs from the last
// one.
void main_gui::first_button_icon(const std::string& name) {
    if (std::exchange(m_first_button_icon, name) != name) show_only(*m_first_button, name);
}

void main_gui::second_button_icon(const std::string& name) {
    // The requested name is kept even when the fallback is shown. Otherwise show_work() would find
    // a difference on every poll and set the icon again.
    m_second_button_icon = name;
    show_only(*m_second_button, m_second_button->find(name) ? name : k_any_use_icon);
}

}  // namespace dw
