// What a click on each kind of item in the bag opens, and what its button does.

#include "core/sys.h"
#include "panels/character/bag/ui_player_bag.h"
#include "panels/character/rules/bag_actions.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/shared/ui_charactor.h"
#include "panels/character/skills/ui_stone_detailed.h"
#include "platform/widgets/controls/button.h"
#include "player/player.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/actor/unit.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr std::string_view k_use = "t_bag_button_03";
constexpr int k_sound_identified = 55;
constexpr int k_identify_sound_item = 9000100;

/// Things can be put down in a dungeon, not at the camp.
bool is_away() { return !profile().m_at_home; }

// A null item becomes an empty list, which open() takes as a refusal. Chests and idle packs answer
// a single item, so they pass through here to share open() with gift packs.
item_list list_of(const item_ptr& citem) { return citem ? item_list{citem} : item_list{}; }

}  // namespace

// Picks the popup and the button by item type. The actions run later, when the button is clicked,
// so they hold their own copies of `citem` and `from`. Chests, gift packs and idle packs end in
// open(); the other actions finish their own work.
void ui_player_bag::item_des(const item_ptr& citem, view icon) {
    const vec3 from = centre_of(icon);
    switch (citem->type()) {
        case e_item_equip: return equip_des(citem, from);
        case e_item_usable: return offer_action(citem, is_away(), k_use, [=, this] { use_item(citem); });
        case e_item_build: return offer_action(citem, is_away(), k_use, [=, this] { build(citem); });
        case e_item_oil: return offer_action(citem, is_away(), k_use, [=, this] { pour_oil(citem); });
        case e_item_random_chest:
            return offer_action(citem, false, k_use, [=, this] { open(citem, list_of(open_one_chest(citem))); });
        case e_item_gift_pack:
            return offer_action(citem, false, "t_item_gift_open", [=, this] { open(citem, open_one_pack(citem)); });
        case e_item_fragment:
            return offer_action(citem, is_away(), "t_localization_114", [=, this] { compose(citem, from); });
        case e_item_pack_gold:
        case e_item_pack_iron:
            return offer_action(citem, is_away(), k_use, [=, this] { open(citem, list_of(cash_idle_pack(citem))); });
        case e_item_stone:
            game().m_stone_detailed->m_stone_des.at(0)->show(citem, nullptr, is_away());
            return game().m_stone_detailed->show(citem);
        // A key is never offered for dropping, even in a dungeon, where other items that land here
        // are.
        default: return game().m_item_detailed->show(citem, nullptr, is_away() && citem->type() != e_item_key);
    }
}

// The popup is shown first, then show_button() answers the button that `action` is hooked to.
// `caption_key` is a text key that goes through tr(), not finished text.
void ui_player_bag::offer_action(const item_ptr& citem, bool may_drop, std::string_view caption_key, callback action) {
    game().m_item_detailed->show(citem, nullptr, may_drop);
    game().m_item_detailed->show_button(tr(caption_key)).m_on_click.add(this, std::move(action));
}

void ui_player_bag::use_item(const item_ptr& citem) {
    // Stops before anything is spent when the hero is at the camp, stunned or dead.
    if (is_prohibit_use()) return;
    cast_usable(citem);
    game().m_item_detailed->hide();
    game().play_sound(citem, e_item_status::e_item_use);
    close();
}

void ui_player_bag::build(const item_ptr& citem) {
    if (!is_away()) return refuse("100149");
    // No item is consumed here; the item itself is handed to the hero. The camp is the one place
    // that is refused, and stun is not looked at, unlike in use_item().
    profile().m_unit->m_unit_player->build(citem);
    game().m_item_detailed->hide();
    close();
}

void ui_player_bag::pour_oil(const item_ptr& citem) {
    // The check comes before consume_item(), so a refused click costs no oil. One unit is spent by
    // id, whichever stack was clicked.
    if (is_prohibit_use()) return;
    game().m_item_detailed->hide();
    profile().consume_item(citem->id(), 1);
    close();
    ui().show("ui_light_gui");
    profile().m_unit->m_unit_player->m_light->add_oil();
}

/// Grants what came out of a chest or a pack; nothing came out of one that was refused.
void ui_player_bag::open(const item_ptr& citem, const item_list& contents) {
    // The popup goes away even when the chest or pack was refused, while the panel itself stays
    // open in both cases.
    game().m_item_detailed->hide();
    if (contents.empty()) return;
    game().show_add_reward(contents, false);
    game().play_sound(citem, e_item_status::e_item_use);
    // The count of the opened item has dropped and the reward has to appear, so the panel runs the
    // same init() as when it is enabled.
    init();
}

void ui_player_bag::compose(const item_ptr& fragments, vec3 from) {
    const item_ptr piece = compose_fragments(fragments);
    // A refusal leaves the item popup open, unlike in open(). On success the piece is already in
    // the bag, so there is no reward to grant here, just a redraw to ask for.
    if (!piece) return;
    game().m_item_detailed->hide();
    game().play_sound(fragments, e_item_status::e_item_use);
    bus().add_message("restart_ui_player_bag_item");
    // A composed piece of equipment opens its own card at once. `from` is still the place of the
    // fragments' icon, so putting the piece on starts its flight there.
    if (piece->m_equip) equip_des(piece, from);
}

void ui_player_bag::equip_des(const item_ptr& citem, vec3 from) {
    // A worn piece has nothing to be compared with or put on, so it gets the plain detail popup.
    if (citem->is_worn()) return show_item_detail(citem);

    ui_equip_detailed& popup = *game().m_equip_detailed;
    // Card 1 is the clicked piece and card 0 the one worn in the same slot. Card 0 is filled just
    // when the clicked piece is identified and its slot is taken.
    ui_equip_des& card = *popup.m_equip_des.at(1);
    // identify() comes back here while the popup is still open, so it is hidden before the cards
    // are filled again.
    popup.hide();
    card.show(citem, is_away());
    if (citem->is_identify()) {
        const item_ptr worn = profile().get_item(citem->m_equip->slot());
        if (worn) {
            popup.m_equip_des[0]->show(worn, is_away());
            card.compare_equip(*worn->m_equip);
        }
        // With an empty slot `worn` is null: there is no second card and no comparison, and the
        // button takes the other caption.
        const std::string caption = tr(worn ? "t_bag_button_01" : "t_gune_tips_01");
        card.show_button(caption).m_on_click.add(this, [=, this] { put_on(citem, from); });
    } else {
        card.show_button(tr("t_bag_button_04")).m_on_click.add(this, [=, this] { identify(citem, from); });
    }
    popup.show(citem);
}

void ui_player_bag::put_on(const item_ptr& citem, vec3 from) {
    game().m_equip_detailed->hide();
    // The swap sits in the callback of the flight and not in the click itself. The callback holds
    // its own `citem`, as the popup that offered it is hidden by then.
    icon_move(this, citem, from, m_sheet->slot_cell(citem->m_equip->slot()), [citem] {
        // The inner lambda captures by reference, so show_attr_change() has to run it before it
        // returns. The two messages follow the swap so that the bag and the skills are redrawn
        // with the new piece worn.
        game().show_attr_change([&] { profile().up_equip(citem); });
        bus().add_message("restart_ui_player_bag_item");
        bus().add_message("restart_ui_skill");
    });
}

void ui_player_bag::identify(const item_ptr& citem, vec3 from) {
    // One item of type e_item_autouse pays for this. Without one the piece stays unidentified and
    // its card stays open.
    if (!profile().consume_item_type(e_item_autouse)) return refuse("100014");
    citem->set_identify();
    bus().add_message("restart_ui_player_bag_item");
    // set_identify() must come first: equip_des() then takes its identified branch and offers to
    // put the piece on instead of to identify it.
    equip_des(citem, from);
    game().play_sound(k_sound_identified);
    // This item is created for its use sound alone and is never added to the bag.
    game().play_sound(create_item(k_identify_sound_item), e_item_status::e_item_use);
}

}  // namespace dw
