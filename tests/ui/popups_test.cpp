/*
 * Checks pop-ups, icons, tips and previews as a player sees them: texts are read back from nodes
 * and compared with what the rules give, and boxes in window coordinates are tested for overlap.
 * The free helpers gather the boxes of tips and of attribute gains on show, and the controls or
 * texts that these cover. A layout test opens a screen, brings up the pop-up, waits for it to
 * settle and expects the list of covered things to be empty. As such a list is also empty when
 * nothing is on show, several tests first assert that there is a tip or a gain. Purse, levels and
 * items are set straight on profile(), mostly before the screen that reads them opens.
 */
#include <regex>

#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "platform/scene/engine.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item_manager.h"
#include "ui/framework/ui_tips.h"
#include "ui/framework/view.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/info_popups.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"
#include "ui_test.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using popups = ui_test;

/// The controls that can be pressed now and that a tip on show lies on.
std::vector<std::string> controls_under_tips() {
    const widget_system& widgets = use<widget_system>();
    std::vector<area> tips;
    for (ui_tip* row : ui().m_root->get_all_below<ui_tip>())
        if (widgets.is_shown(row->owner())) tips.push_back(widgets.window_box(row->owner().at("back")));
    std::vector<std::string> covered;
    // Searches from the engine's root instead of the panels' root, so buttons that stand elsewhere
    // in the scene count too.
    for (button* control : engine::current().root().get_all_below<button>()) {
        const node& place = control->owner();
        // A button that is hidden, or that a panel above keeps from being pressed, cannot be
        // blocked by a tip.
        if (!widgets.is_shown(place) || !widgets.is_reachable(place)) continue;
        const area box = widgets.window_box(place);
        for (const area& tip : tips) {
            // The comparisons are strict, so boxes that only touch do not overlap: a tip ending at
            // y 140 leaves a button starting at 140 free. A button under two tips is listed twice.
            if (tip.min.x < box.max.x && box.min.x < tip.max.x && tip.min.y < box.max.y && box.min.y < tip.max.y)
                covered.push_back(place.path());
        }
    }
    return covered;
}

item_ptr any_equipment() {
    // Takes the first equipment row, so each call makes a new item of the same kind. The result of
    // find is dereferenced at once, so the config must hold at least one such row.
    return create_item(std::ranges::find(config().m_items, e_item_equip, &s_t_item::m_type)->m_id);
}

TEST_F(popups, icons_are_reused_for_the_same_item_only_and_come_back_clean) {
    const item_ptr bandages = create_item(k_bandage, 3);
    node& first = ui_icons().create_item_icon(bandages, true);
    // Leaves a click handler and a visible selection mark behind, the traces that a reused icon
    // must have lost.
    view(first).on_click([] { ADD_FAILURE(); })["selected"].show();
    ui_icons().remove_icon(first);
    // Removing an icon twice must not pool it twice, or two later requests would be given the same
    // node. The last check of this test would see that.
    ui_icons().remove_icon(first);
    // Same kind and same count, but another item object: the icon in the pool belongs to
    // `bandages` alone.
    EXPECT_NE(&ui_icons().create_item_icon(create_item(k_bandage, 3), true), &first);

    // The count changes while the icon lies in the pool, so reuse has to refresh the text and not
    // just show the node again.
    bandages->m_num = 2;
    EXPECT_EQ(&ui_icons().create_item_icon(bandages, false), &first);
    // The handler from the first use would fail the test here if it were still attached.
    first.get<button>()->click();
    EXPECT_EQ(first.at<label>("num").text(), "2");
    EXPECT_FALSE(first.at("frame").is_active() || first.at("selected").is_active());
    // The icon is in use again, so a second request for the same item needs another node.
    EXPECT_NE(&ui_icons().create_item_icon(bandages, true), &first);
}

TEST_F(popups, icons_of_throw_away_items_do_not_pile_up) {
    // No item lives past its turn, so no icon here can be asked for again. Twice the pool's size
    // is put in, and the pool must let the surplus go.
    for (size_t i = 0; i < 2 * ui_icon_manager::k_pool_size; ++i)
        ui_icons().remove_icon(ui_icons().create_item_icon(create_item(k_bandage), true));
    EXPECT_LE(ui().find("icon_pool")->children().size(), ui_icon_manager::k_pool_size);
}

TEST_F(popups, the_buy_picker_is_bounded_by_the_purse_and_the_limit) {
    struct {
        int price, limit, bought, least, most;
    } const cases[] = {{10, 9, 7, 1, 2}, {10, 99, 0, 1, 7}, {10, 3, 3, 0, 0}, {100, 3, 0, 0, 0}, {0, 4, 1, 1, 3}};
    // With 75 gold at a price of 10 the purse allows 7. A limit of 9 with 7 bought leaves 2, so 2
    // wins; at 99 the purse decides. A price of 100 or a used-up limit gives 0 for both bounds,
    // and a free offer is held by its limit alone, 4 less 1.
    profile().m_res[e_res_slot_gold] = 75;
    ui_item_detailed& popup = *game().m_item_detailed;
    for (const auto& each : cases) {
        const s_t_shop offer{.ID = 1, .limit = each.limit, .exchange = Constants::GoldId, .price = each.price};
        profile().m_shop_record[1] = each.bought;
        popup.show_buy(create_item(k_bandage), offer, 1);
        EXPECT_EQ(popup.m_num(), each.least);
        // Asks for far more than is allowed, so the picker must come down to its upper bound.
        popup.set_num(999);
        EXPECT_EQ(popup.m_num(), each.most);
        EXPECT_EQ(text("ui_item_detailed/frame/price/num"), std::to_string(each.price * each.most));
        popup.hide();
    }
}

TEST_F(popups, the_camp_shops_mark_every_price_the_purse_can_no_longer_pay_once_money_is_spent) {
    // The two shops' lists may have different row types, so the lambda takes either through
    // `auto`.
    const auto check = [&](const char* shop, const auto& offers) {
        // Rich at first, so that the prices are drawn as payable and have to change while the
        // panel stays open.
        profile().m_res[e_res_slot_gold] = 100000;
        ui().show(shop);
        m_driver.wait(0.3);
        // Money runs short with the panel open, as a purchase there or another panel spends it.
        profile().sub_res(e_res_slot_gold, profile().get_res(e_res_slot_gold));
        m_driver.wait(0.1);
        int marked = 0;
        for (const auto& offer : offers) {
            const ref<node> row = ui().find(fmt::format("{}/frame/items/root/{}", shop, offer.ID));
            // Skips offers without a row on the shelf, those paid in another currency and free
            // ones, as none of these has a gold price to mark.
            if (!row || offer.exchange != Constants::GoldId || offer.price <= 0) continue;
            // The price label sits either below the price node or on it, depending on the row.
            const ref<label> price = row->at("frame/price").get_below<label>();
            const label& shown_price = price ? *price : row->at<label>("frame/price");
            EXPECT_EQ(shown_price.m_color, theme_color("bad")) << shop << " offer " << offer.ID;
            ++marked;
        }
        // Guards against a pass in which nearly every offer was skipped.
        EXPECT_GT(marked, 2) << shop;
        ui().hide();
    };
    check("ui_shop", config().m_shop);
    check("ui_shop_re", config().m_shop_re);
}

TEST_F(popups, the_buy_dialog_of_each_camp_shop_shows_the_lot_that_its_shelf_shows) {
    profile().m_res[e_res_slot_gold] = profile().m_res[e_res_slot_diamond] = 100000;
    const auto check = [&](const char* shop, const auto& offers) {
        ui().show(shop);
        m_driver.wait(0.3);
        int lots = 0;
        for (const auto& offer : offers) {
            const ref<node> row = ui().find(fmt::format("{}/frame/items/root/{}", shop, offer.ID));
            // Gems have a dialog of their own, and one comes to a purchase.
            if (!row || !row->find("frame/icon/num") || create_item(offer.item)->type() == e_item_stone) continue;
            const std::string shelf = row->at("frame/icon/num").get<label>()->text();
            m_driver.click(row->at("frame"));
            m_driver.wait(0.3);
            // A dialog that shows no count has nothing to compare with the shelf.
            if (!m_driver.find_shown("ui_item_detailed/frame/icon/item_icon/num")) continue;
            EXPECT_EQ(text("ui_item_detailed/frame/icon/item_icon/num"), shelf) << shop << " offer " << offer.ID;
            // Rows with an empty count are compared too, but only a written lot counts towards the
            // proof that lots were seen.
            lots += shelf.empty() ? 0 : 1;
            game().m_item_detailed->hide();
            m_driver.wait(0.2);
        }
        EXPECT_GT(lots, 0) << shop;
        ui().hide();
    };
    check("ui_shop", config().m_shop);
    check("ui_shop_re", config().m_shop_re);
}

/// One figure that a screen shows before a step: its value now and after the step, and the texts it shows them with.
struct previewed {
    e_unit_attribute m_att;
    // The raw values that the rule gives; the texts beside them are what the screen made of the
    // same values.
    float m_now, m_next;
    std::string m_now_text, m_next_text;
};

// Each step runs in the same order: m_preview opens the screen and reads its figures, the sheet is
// recorded, m_step makes the change, and the pop-up's lines are compared with the change on the
// sheet. The steps share one hero, so each starts from what the one before left.
TEST_F(popups, previews_the_change_pop_up_and_the_sheet_show_one_rule_and_add_up) {
    // Each screen's step: what its preview shows, and the step itself through the attribute-change pop-up.
    struct screen_step {
        const char* m_name;
        std::function<std::vector<previewed>()> m_preview;
        callback m_step;
    };
    constexpr int k_slots_tab = 1;
    player& me = profile();
    me.m_res[e_res_slot_gold] = me.m_res[e_res_slot_iron] = 1000000;
    // A page names its rows by the attribute's number, with the labels "now" and "next" below each
    // row.
    const auto page_figures = [this](std::string_view rows, e_unit_attribute att, float now, float next) {
        const std::string row = fmt::format("{}/{}/", rows, int{att});
        return previewed{att, now, next, text(row + "now"), text(row + "next")};
    };
    const item_ptr worn_helm = me.get_item(e_item_slot_head);
    const item_ptr better_helm = item_manager::create_equip(worn_helm->id(), worn_helm->m_equip->m_star, 2);

    const screen_step steps[] = {
        {"slot: boots from +9 to +10",
         [&] {
             // Levels count from 1, so level 10 is +9. Taking the larger value keeps a slot that
             // is already higher from being lowered.
             for (const e_item_slot slot : k_equip_slots)
                 me.m_enhance_levels[slot] = std::max(me.m_enhance_levels[slot], 10);
             ui().show("ui_blacksmith", k_slots_tab);
             click("slots/6");
             const auto& bonuses = config().get_t_equip_parts(e_item_slot_shoes)->m_attr;
             // What the boots' slot adds to the sheet, as the sheet rounds it.
             const auto on_sheet = [](e_unit_attribute att, int level) {
                 // Subtracts two figures as shown, not the raw ones. For a whole-number attribute,
                 // totals of 10.4 and 11.6 show as 10 and 12, a rise of 2 although the raw
                 // difference is 1.2. Level 1 is the slot without enhancement, so it is the base
                 // for both levels.
                 return static_cast<float>(attribute_shown(att, sheet_att_with_slot_at(e_item_slot_shoes, level, att)) -
                                           attribute_shown(att, sheet_att_with_slot_at(e_item_slot_shoes, 1, att)));
             };
             std::vector<previewed> shown;
             for (const auto& [att, base] : bonuses) {
                 // Leaves out attributes that the slot does not raise and those numbered after
                 // e_magic_def.
                 if (base <= 0 || att > e_magic_def) continue;
                 shown.push_back(page_figures("right/attr", att, on_sheet(att, 10), on_sheet(att, 11)));
             }
             return shown;
         },
         [this] { click("right/enhance"); }},
        {"enhance: the helmet from +0 to +1",
         [&] {
             ui().show("ui_blacksmith");
             m_driver.play("click tab_enhance");
             const auto cells = ui().find("ui_blacksmith/ui_blacksmith_enhance/right/item/items/root")->children();
             // Finds the cell by the item object it shows, not by its place, because the order of
             // the list is not this test's concern.
             const auto helm_cell = std::ranges::find_if(cells, [&](node* cell) {
                 return cell->is_active() && cell->find_deep("item_icon") &&
                        cell->find_deep("item_icon")->get<ui_item_icon>()->m_item == worn_helm;
             });
             m_driver.click(**helm_cell);
             m_driver.play("click button_root/button\nwait 0.6");
             std::vector<previewed> shown;
             for (const e_unit_attribute att : {e_max_hp, e_magic_def}) {
                 const float now = worn_helm->m_equip->get_att(att, true);
                 // An attribute that the helmet does not have is not looked for on the page.
                 if (now != 0)
                     shown.push_back(
                         page_figures("left/attr", att, now,
                                      worn_helm->m_equip->get_att(att, true, worn_helm->m_equip->m_real_level + 1, 0)));
             }
             return shown;
         },
         [this] { click("left/enhance"); }},
        {"swap: the helmet for a better copy",
         [&] {
             // Rolls whose difference, 1.1, rounds to less than what the sheet shows change: 3.45 to 4.55 shows 3 to 5.
             worn_helm->m_equip->m_ex_att = better_helm->m_equip->m_ex_att = {e_build_num};
             worn_helm->m_equip->m_ex_value = {0.45F};
             better_helm->m_equip->m_ex_value = {1.55F};
             // One level above the worn helmet, which the step before has just raised, so that the
             // swap is a rise in its main figures too.
             better_helm->m_equip->m_real_level = worn_helm->m_equip->m_real_level + 1;
             // The copy has to be carried before the step can put it on.
             me.add_item(better_helm, false, false);
             std::vector<previewed> shown;
             for (const e_unit_attribute att : {e_max_hp, e_magic_def}) {
                 const float now = worn_helm->m_equip->get_att(att, true),
                             next = better_helm->m_equip->get_att(att, true);
                 // No page is opened for this step, so the texts are made here; what it tests is
                 // that the rise can be seen and that the pop-up tells it rightly.
                 shown.push_back({att, now, next, attribute_text(att, now), attribute_text(att, next)});
             }
             return shown;
         },
         [&] { game().show_attr_change([&] { me.up_equip(better_helm); }); }},
    };

    for (const screen_step& each : steps) {
        SCOPED_TRACE(each.m_name);
        for (const previewed& figure : each.m_preview()) {
            SCOPED_TRACE(attribute_name(figure.m_att));
            EXPECT_EQ(figure.m_now_text, attribute_text(figure.m_att, figure.m_now));
            EXPECT_EQ(figure.m_next_text, attribute_text(figure.m_att, figure.m_next));
            // A step that raises the figure shows the rise.
            if (figure.m_next > figure.m_now) {
                EXPECT_GT(attribute_shown(figure.m_att, figure.m_next), attribute_shown(figure.m_att, figure.m_now));
            }
        }

        // Covers the attributes from 1 up to, but not including, e_att_max. The view is walked
        // twice, before and after the step.
        const auto every_attribute = std::views::iota(1, int{e_att_max}) |
                                     std::views::transform([](int number) { return e_unit_attribute(number); });
        // Recorded after the preview and just before the step, because opening a preview may
        // itself set slot levels.
        std::map<e_unit_attribute, double> sheet_before;
        for (const e_unit_attribute att : every_attribute)
            sheet_before[att] = attribute_shown(att, me.hero().get_att(att));
        each.m_step();
        m_driver.wait(0.3);
        std::vector<std::string> told, expected;
        for (const node* row : game().m_attr_change->at("root").children()) {
            // Inactive rows are not on show, so their texts are no part of what the player is
            // told.
            if (row->is_active()) told.push_back(row->get_below<label>()->text());
        }
        for (const e_unit_attribute att : every_attribute) {
            const double rise = attribute_shown(att, me.hero().get_att(att)) - sheet_before[att];
            // Only rises are told, by the change of the rounded figures and in the order of the
            // attributes' numbers. The lists are compared whole, so a missing, extra or misplaced
            // line fails.
            if (rise > 0)
                expected.push_back(attribute_name(att) + " + " + attribute_text(att, static_cast<float>(rise)));
        }
        EXPECT_EQ(told, expected);
        ui().hide();
    }
}

TEST_F(popups, a_slot_rises_on_the_sheet_by_what_its_page_previewed) {
    player& me = profile();
    me.m_res[e_res_slot_gold] = me.m_res[e_res_slot_iron] = 10000000;
    // Percents on the hero's figures make a point of a slot's bonus count for more than a point on the sheet.
    const item_ptr weapon = me.get_item(e_item_slot_weapon);
    // The two lists go together by index: the first attribute gets 0.137, the second 0.071 and so
    // on.
    weapon->m_equip->m_ex_att = {e_magic_def_pe, e_physical_def_pe, e_max_hp_pe, e_magic_attack_pe};
    weapon->m_equip->m_ex_value = {0.137F, 0.071F, 0.113F, 0.09F};
    const std::pair<e_item_slot, int> slot_levels[] = {
        {e_item_slot_head, 1},    {e_item_slot_head, 14},  {e_item_slot_shoulder, 5}, {e_item_slot_glove, 9},
        {e_item_slot_weapon, 20}, {e_item_slot_armor, 13}, {e_item_slot_shoes, 14},   {e_item_slot_shoes, 29},
    };
    constexpr int k_slots_tab = 1;
    for (const auto& [slot, level] : slot_levels) {
        SCOPED_TRACE(fmt::format("slot {} from level {}", int{slot}, level));
        // Sets every slot again for each case, so the raise made by the case before does not carry
        // over.
        for (const e_item_slot each : k_equip_slots) me.m_enhance_levels[each] = level;
        ui().show("ui_blacksmith", k_slots_tab);
        click(fmt::format("slots/{}", int{slot}));
        std::map<e_unit_attribute, double> previewed_rise, sheet_before;
        // Both the sheet and the page are read before the click, since the raise changes both.
        for (const e_unit_attribute att : k_sheet_attributes) {
            sheet_before[att] = attribute_shown(att, me.hero().get_att(att));
            const std::string line = fmt::format("right/attr/{}/", int{att});
            // The page has rows only for what this slot gives; the other attributes have no
            // forecast to check.
            if (shown(line + "now"))
                previewed_rise[att] = std::stod(text(line + "next")) - std::stod(text(line + "now"));
        }
        click("right/enhance");
        m_driver.wait(0.3);
        // Makes sure that the click did raise the slot, by one level, before the figures are
        // compared.
        ASSERT_EQ(slot_level(slot), level + 1);
        // Without a forecast the loop below would check nothing and the case would pass.
        ASSERT_FALSE(previewed_rise.empty());
        for (const auto& [att, rise] : previewed_rise) {
            SCOPED_TRACE(attribute_name(att));
            // The forecast is parsed from decimal text, so it is compared within a small margin
            // instead of exactly.
            EXPECT_NEAR(attribute_shown(att, me.hero().get_att(att)) - sheet_before[att], rise, 1e-4);
        }
        ui().hide();
    }
}

TEST_F(popups, the_hurry_dialog_closes_from_a_button_on_its_own_window_with_or_without_its_countdown) {
    const widget_system& widgets = use<widget_system>();
    profile().m_main_chapter_id = k_first_chapter + 1;  // Hurry opens once the first chapter is cleared.
    // Covers both forms of the window: the time line shows only once the ad has been watched.
    for (const bool ad_watched : {false, true}) {
        SCOPED_TRACE(ad_watched ? "counting down to the next ad" : "an ad on offer");
        profile().m_hangup_accelerate_ad = ad_watched;
        ui().show("ui_hangup");
        click("ui_hangup/pile/accelerate");
        m_driver.wait(0.5);
        ASSERT_EQ(shown("ui_accelerate/frame/time"), ad_watched);
        const area frame = widgets.window_box(*m_driver.find_shown("ui_accelerate/frame"));
        const area knob = widgets.window_box(*m_driver.find_shown("ui_accelerate/close"));
        // In the window's top right corner, no further in than the knob is wide.
        EXPECT_TRUE(knob.min.x >= frame.min.x && knob.max.x <= frame.max.x && knob.min.y >= frame.min.y &&
                    knob.max.y <= frame.max.y);
        EXPECT_LT(frame.max.x - knob.max.x, knob.size().x);
        // In window boxes y grows upwards, so max.y is the top edge.
        EXPECT_LT(frame.max.y - knob.max.y, knob.size().y);
        click("ui_accelerate/close");
        EXPECT_FALSE(shown("ui_accelerate/frame"));
        // Only the dialog may close; the panel it was opened from must be usable again.
        EXPECT_TRUE(shown("ui_hangup/pile/accelerate"));
        ui().hide();
    }
}

TEST_F(popups, a_card_hides_unknown_figures_keeps_nothing_of_the_last_item_and_drops_its_own) {
    const item_ptr unknown = any_equipment(), plain = any_equipment();
    unknown->m_identify = false;
    // A description of "0" stands for none. The copied row gives this one item such a description
    // and leaves the config as it is.
    s_t_item undescribed = *plain->m_t_item;
    undescribed.m_des = "0";
    ui_equip_detailed& popup = *game().m_equip_detailed;
    popup.show_alone(unknown);
    EXPECT_EQ(text("0/att_list_root/att_list/att_1"), "??????");
    // Points the item at the local row and keeps the old pointer for putting back.
    const s_t_item* row = std::exchange(plain->m_t_item, &undescribed);
    popup.show_alone(plain);
    // Must be empty on two counts: the "0" may not be shown, and nothing of the card shown before
    // may remain.
    EXPECT_EQ(popup.m_equip_des[0]->at<label>("att_list_root/att_list/item_des").text(), "");
    // Put back before the item goes into the bag, as `undescribed` is a local that the item must
    // not point to afterwards.
    plain->m_t_item = row;

    profile().add_item(plain, false, false);
    popup.show_alone(plain, true);
    click("0/button_root/remove");
    EXPECT_FALSE(contains(profile().hero().m_items, plain));
    EXPECT_FALSE(shown("ui_equip_detailed"));
}

TEST_F(popups, reward_experience_is_granted_once_however_the_list_goes_away) {
    const std::function<void()> exits[] = {
        [&] { click("ui_add_reward/frame/button"); },
        [] { ui().clear_all(); },
        [&] {
            // Shows a second list while the first is still open; the first one's experience must
            // be paid all the same.
            game().show_add_reward(create_item(k_bandage), false);
            click("ui_add_reward/frame/button");
        },
    };
    for (const auto& leave : exits) {
        const int before = profile().get_res(e_res_slot_exp);
        // Two lots of 2 and 3 make the 5 expected below, so both entries have to be paid.
        game().show_add_reward({create_item(Constants::ExpId, 2), create_item(Constants::ExpId, 3)}, false);
        m_driver.step();
        // While the list is on show nothing is granted yet; the grant belongs to its going away.
        EXPECT_EQ(profile().get_res(e_res_slot_exp), before);
        leave();
        m_driver.wait(0.1);
        // Closing everything once more gives a second grant the chance to happen, which would make
        // the rise 10 instead of 5.
        ui().hide_others_ui();
        m_driver.wait(0.1);
        EXPECT_EQ(profile().get_res(e_res_slot_exp), before + 5);
    }
}

TEST_F(popups, the_help_says_how_to_close_it_inside_its_own_box_however_long_it_is) {
    const ui_introduce_detailed::topic dig{tr("t_guide_dig"), tr("t_guide_dig_des")};
    // One row, two rows and a list of twelve test the layout from nearly empty to long.
    for (const size_t rows : {1, 2, 12}) {
        game().m_introduce_detailed->show(std::vector(rows, dig));
        m_driver.wait(0.3);
        const auto box = [&](std::string_view path) { return rect::of(*m_driver.find_shown(path))->world_box(); };
        const area frame = box("ui_introduce_detailed/frame"), hint = box("ui_introduce_detailed/frame/hint");
        // Both corners of the hint inside the frame mean that the whole hint is inside.
        EXPECT_TRUE(frame.contains(hint.min) && frame.contains(hint.max)) << rows << " rows: the hint leaves the box";
        // With y growing upwards, the top of the hint must lie below the bottom of the list.
        EXPECT_LT(hint.max.y, box("ui_introduce_detailed/frame/view").min.y)
            << rows << " rows: the hint is not under the list";
        ui().clear_all();
    }
}

TEST_F(popups, a_level_from_a_swept_list_is_celebrated_but_raises_no_dead_hero) {
    m_driver.enter_map(k_first_chapter);
    // The amount is what level 2 asks for, so the hero rises once the list pays out.
    game().show_add_reward(create_item(Constants::ExpId, config().get_t_exp(2)->m_exp), false);
    // The hero dies after the reward is listed and before its level comes, so the level finds him
    // dead.
    profile().hero().cost_hp(1e6F);
    m_driver.wait_until([&] { return shown("ui_levelup"); }, 5, "the level-up");
    EXPECT_EQ(profile().level(), 2);
    // The level counts, but it must not fill the health of a hero who is dead.
    EXPECT_EQ(profile().hero().get_hp(), 0);
}

TEST_F(popups, large_numbers_are_shortened_and_counted_up_to_exactly) {
    node& figure = node::create("figure", ui().m_root);
    const label& shown_figure = figure.add<label>();
    NumAnim& counter = figure.add<NumAnim>();
    counter.m_count = true;
    // Up to 99,999 is written in full, then in thousands and from 100,000,000 in millions. The
    // rest is cut off, not rounded: 99,999,999 gives 99999K and not 100000K. The last case counts
    // down from a large number to a small one.
    const std::pair<int, const char*> cases[] = {
        {99'999, "99999"}, {100'000, "100K"}, {99'999'999, "99999K"}, {123'456'789, "123M"}, {7, "7"}};
    for (const auto& [value, expected] : cases) {
        counter.Show(value);
        // A count takes 2 s, so this looks just after its end, when the exact amount must stand.
        m_driver.wait(2.1);
        EXPECT_EQ(shown_figure.text(), expected);
    }
}

TEST_F(popups, a_count_up_does_not_linger_one_short_of_the_amount) {
    node& figure = node::create("figure", ui().m_root);
    const label& shown_figure = figure.add<label>();
    NumAnim& counter = figure.add<NumAnim>();
    counter.m_count = true;
    counter.Show(564);
    // Starts a new count at once, while the one to 564 has had no frame to run.
    counter.Show(609);
    // Three quarters of the way through its time the count has all but arrived: 608.8.
    m_driver.wait(1.5);
    // Cutting off the fraction would show 608 here and hold it until the count ends, so the text
    // has to be rounded.
    EXPECT_EQ(shown_figure.text(), "609");
    m_driver.wait(0.6);
    EXPECT_EQ(shown_figure.text(), "609");
}

TEST_F(popups, a_tip_lies_on_no_control_of_the_screen_below_it_and_moves_off_one_that_opens_under_it) {
    const struct {
        const char* screen;
        const char* steps;
    } screens[] = {
        {"the camp", ""},
        {"the season pass", "click button_root/gamepass"},
        {"the store's packs", "click button_root/gift"},
        {"the blacksmith", "click ui_camp/blacksmith\nclick ui_npc_talk/frame/root/1"},
    };
    for (const auto& [screen, steps] : screens) {
        m_driver.play(steps);
        m_driver.wait(0.5);
        // Two tips at once, so that their stack is tested and not only the place of a single one.
        game().show_tip("There is nothing to claim yet.");
        game().show_tip("You have signed in today.");
        m_driver.wait(0.3);
        EXPECT_THAT(controls_under_tips(), testing::IsEmpty()) << screen;
        // Long enough for the tips to fade, so the next screen is judged by its own tips alone.
        m_driver.wait(3);
        // Back to the camp, where the clicks of the next entry begin.
        ui().show_main_gui();
        ui().show_camp(true);
    }

    // The other order: the tip is up first and the panel opens under it, so a place chosen only
    // when the tip appeared would not do.
    game().show_tip("There is nothing to claim yet.");
    m_driver.play("click button_root/gamepass");
    m_driver.wait(0.5);
    EXPECT_THAT(controls_under_tips(), testing::IsEmpty()) << "after the season pass opened";
    m_driver.wait(3);
    // Faded rows have to be removed and not just hidden, as children() would still list them.
    EXPECT_THAT(ui().m_root->at("ui_tips/root").children(), testing::IsEmpty()) << "faded tips are kept";
}

TEST_F(popups, each_vip_page_shows_all_its_privileges_whole) {
    const widget_system& widgets = use<widget_system>();
    ui().show("ui_recharge", 2);
    click("level/detail");
    // The loop has no count of its own; it ends on the page without a "next" button.
    for (int page = 1;; ++page) {
        m_driver.wait(0.3);
        const area list = widgets.window_box(*m_driver.find_shown("ui_vip_detail/frame/lines"));
        int lines = 0;
        for (label* line : m_driver.find_shown("ui_vip_detail/frame/lines/root")->get_all_below<label>()) {
            if (!widgets.is_shown(line->owner())) continue;
            ++lines;
            const area box = widgets.window_box(line->owner());
            // Only top and bottom are checked, since the lines run down the list and it is there
            // that they would be cut.
            EXPECT_TRUE(box.min.y >= list.min.y && box.max.y <= list.max.y)
                << "VIP " << page << ": \"" << line->text() << "\" is cut by the edge of its list";
        }
        // A page without lines would pass the check above unseen.
        EXPECT_GT(lines, 0) << "VIP " << page;
        if (!shown("ui_vip_detail/frame/next")) break;
        click("ui_vip_detail/frame/next");
    }
}

/// The boxes of the tips on show.
std::vector<area> tips_on_show() {
    const widget_system& widgets = use<widget_system>();
    std::vector<area> tips;
    // Measures the plate behind the tip's text, which is what hides things, and not the row that
    // holds it.
    for (ui_tip* row : ui().m_root->get_all_below<ui_tip>())
        if (widgets.is_shown(row->owner())) tips.push_back(widgets.window_box(row->owner().at("back")));
    return tips;
}

/// The boxes of the rows of attribute gains on show.
std::vector<area> gains_on_show() {
    const widget_system& widgets = use<widget_system>();
    std::vector<area> gains;
    // Takes the pop-up's rows one by one, so the space between them does not count as covered.
    for (node* row : ui().m_root->at("ui_attr_change/root").children())
        if (widgets.is_shown(*row)) gains.push_back(widgets.window_box(*row));
    return gains;
}

/// The texts of the screen whose letters one of `boxes` lies on.
std::vector<std::string> texts_under(const std::vector<area>& boxes, const node& screen) {
    const widget_system& widgets = use<widget_system>();
    std::vector<std::string> covered;
    for (const area& tip : boxes) {
        for (label* text : screen.get_all_below<label>()) {
            if (text->text().empty() || !widgets.is_shown(text->owner())) continue;
            // The same rectangle twice: in window coordinates and in the label's own, which
            // text_area also uses.
            const area box = widgets.window_box(text->owner()), own = rect::of(text->owner())->box();
            const area letters = text->text_area();
            // Carries the letters over as fractions of the label's box. In a label 200 wide,
            // letters from 50 to 100 give 0.25 and 0.5; if its window box runs from 400 to 800,
            // the ink runs from 500 to 600. An empty part of a label may therefore be covered.
            const area ink{box.point((letters.min - own.min) / own.size()),
                           box.point((letters.max - own.min) / own.size())};
            if (tip.min.x < ink.max.x && ink.min.x < tip.max.x && tip.min.y < ink.max.y && ink.min.y < tip.max.y)
                covered.push_back(text->text());
        }
    }
    return covered;
}

// Reads the tips afresh at each call, so it judges the moment at which it is called.
std::vector<std::string> texts_under_tips(const node& screen) { return texts_under(tips_on_show(), screen); }

TEST_F(popups, the_tip_of_a_purchase_lies_on_no_card_of_the_shop) {
    struct {
        const char *shop, *panel, *steps;
    } const shops[] = {
        {"Supplies", "ui_shop", "click ui_camp/supplies\nwait 0.5\nclick root/6/frame"},
        {"Odile's wares", "ui_shop_re",
         "click ui_camp/shop\nclick ui_npc_talk/frame/root/0\nwait 0.5\nclick root/101/frame"},
    };
    m_driver.play("give 1000100 5000\npost test_add_main,2");
    for (const auto& [shop, panel, steps] : shops) {
        m_driver.play(steps);
        m_driver.play("click ui_item_detailed/frame/button_root/button\nwait 0.6");
        // The purchase must have brought up a tip, or the two checks below would have nothing to
        // test.
        ASSERT_FALSE(ui().m_root->get_all_below<ui_tip>().empty()) << shop;
        EXPECT_THAT(controls_under_tips(), testing::IsEmpty()) << shop;
        // Looks only at the shop's panel, so the tip's own label is not counted as covered by its
        // plate.
        EXPECT_THAT(texts_under_tips(*m_driver.find_shown(panel)), testing::IsEmpty()) << shop;
        // The tip has to be gone before the next shop is opened and judged.
        m_driver.wait(3);
        ui().hide();
    }
}

TEST_F(popups, a_refusal_and_the_gains_of_a_star_up_lie_on_no_text_of_the_page) {
    m_driver.play("post test_add_main,4\npost test_show_ui,ui_open_box\nwait 0.5\nclick right/delegate\nwait 0.3");
    // Makes sure that the click was answered with a tip before its place is judged.
    ASSERT_FALSE(tips_on_show().empty());
    EXPECT_THAT(controls_under_tips(), testing::IsEmpty());
    EXPECT_THAT(texts_under_tips(*m_driver.find_shown("ui_open_box")), testing::IsEmpty());
    m_driver.wait(3);
    ui().hide();

    // The worn helmet takes a star from two copies; the page lists what it does, and the gains show beside that.
    constexpr int k_miners_helmet = 4010011;
    for (const int feature : {1, 2, 3, 5, 7, 11, 12, 13}) add_once(profile().m_first_unlock, feature);
    for (int copy = 0; copy < 2; ++copy) profile().add_item(create_item(k_miners_helmet), false, false);
    m_driver.play("post test_show_ui,ui_blacksmith\nclick tab_starup\nwait 0.6\nhold escape 0.1\nwait 0.3");
    // Three picks, each from the first cell: the helmet and its two copies.
    for (int piece = 0; piece < 3; ++piece)
        m_driver.play("click items/root/0/icon\nclick button_root/button\nwait 0.8");
    m_driver.play("click left/up_star\nwait 1.2");
    // The boxes are taken once and used for both checks, so both speak of the same moment.
    const std::vector<area> gains = gains_on_show();
    ASSERT_FALSE(gains.empty());
    EXPECT_THAT(texts_under(gains, *m_driver.find_shown("ui_blacksmith")), testing::IsEmpty());
}

TEST_F(popups, the_gains_of_a_swap_at_the_chests_wait_for_its_pop_up_and_then_lie_on_no_text_of_the_page) {
    // Worn pieces rich in attributes: once the chest's piece has taken one's place, the pop-up shows two tall cards.
    for (int piece = 4040011; piece <= 4040016; ++piece) {
        // Made with 3 stars at level 15 and put on at once, one for each of the six item numbers.
        const item_ptr worn = item_manager::create_equip(piece, 3, 15);
        profile().add_item(worn, false, false);
        profile().up_equip(worn);
    }
    m_driver.play("post test_add_main,4\ngive 8010001 1\nanswer until ui_camp/box\nclick ui_camp/box");
    m_driver.play("click bronze/open\nuntil ui_equip_detailed\nclick cards/1/button_root/button\nwait 1");
    // The card must still be open at this point, or the next line would not show that the gains
    // wait for it.
    ASSERT_TRUE(shown("ui_equip_detailed/cards/1/button_root/button"));
    EXPECT_TRUE(gains_on_show().empty());

    // Escape closes the card, and with that the gains may come.
    m_driver.play("hold escape 0.1\nwait 0.4");
    const std::vector<area> gains = gains_on_show();
    ASSERT_FALSE(gains.empty());
    // Six rows find no strip of the page quite clear, but they keep off the figures that they tell of.
    EXPECT_THAT(texts_under(gains, *m_driver.find_shown("ui_open_box/left/info")), testing::IsEmpty());
}

TEST_F(popups, the_gains_of_an_enhance_lie_on_no_figure_of_the_page_while_they_show) {
    for (const int feature : {1, 2, 3, 5, 7, 11, 12, 13}) add_once(profile().m_first_unlock, feature);
    // Worn gloves of three figures, enhanced well up, as a player who has come some way has them.
    constexpr int k_cinderlord_grips = 4050013;
    const item_ptr grips = item_manager::create_equip(k_cinderlord_grips, 0, 10);
    profile().add_item(grips, false, false);
    profile().up_equip(grips);
    m_driver.play("give 1000100 50000\ngive 2000100 5000");
    m_driver.play("post test_show_ui,ui_blacksmith\nclick tab_enhance\nwait 0.6");
    const auto cells = ui().find("ui_blacksmith/ui_blacksmith_enhance/right/item/items/root")->children();
    // The gloves are looked for by object, so other pieces in the list do not matter.
    const auto grips_cell = std::ranges::find_if(cells, [&](node* cell) {
        return cell->is_active() && cell->find_deep("item_icon") &&
               cell->find_deep("item_icon")->get<ui_item_icon>()->m_item == grips;
    });
    // Stops the test before the iterator is dereferenced if the gloves are not listed.
    ASSERT_NE(grips_cell, cells.end());
    m_driver.click(**grips_cell);
    m_driver.play("click button_root/button\nwait 0.6");
    // The gains come a row at a time, stand for a while and then fade.
    m_driver.play("click left/enhance");
    // The waits add up, so the page is looked at about 0.1, 0.4, 0.9 and 1.3 s after the click,
    // with fewer rows at first and more later.
    for (const double moment : {0.1, 0.3, 0.5, 0.4}) {
        m_driver.wait(moment);
        const std::vector<area> gains = gains_on_show();
        ASSERT_FALSE(gains.empty());
        EXPECT_THAT(texts_under(gains, *m_driver.find_shown("ui_blacksmith")), testing::IsEmpty()) << moment << " s on";
    }
}

/// Whether `line` has `number` as a whole number of its own.
bool names_number(const std::string& line, int number) {
    // A neighbouring digit on either side rules a match out: 5 is found in "+5" and "5%", but not
    // in "15" or "50".
    return std::regex_search(line, std::regex(fmt::format("(^|[^0-9]){}([^0-9]|$)", number)));
}

TEST_F(popups, each_vip_page_lists_every_privilege_once_and_those_its_level_raises_with_the_rise) {
    using privilege = int (*)(const s_t_vip&);
    // Reads each privilege as its line states it, which for m_quick_time means divided by 60. The
    // lambdas capture nothing, so they convert to plain function pointers.
    const privilege privileges[] = {
        [](const s_t_vip& row) { return row.m_bag; },         [](const s_t_vip& row) { return row.m_warehouse; },
        [](const s_t_vip& row) { return row.m_stamina; },     [](const s_t_vip& row) { return row.m_quick_time / 60; },
        [](const s_t_vip& row) { return row.m_quick; },       [](const s_t_vip& row) { return row.m_explorations; },
        [](const s_t_vip& row) { return row.m_collection; },  [](const s_t_vip& row) { return row.m_shop_ref; },
        [](const s_t_vip& row) { return row.m_stamina_num; }, [](const s_t_vip& row) { return row.m_resource; },
        [](const s_t_vip& row) { return row.m_resonance; },   [](const s_t_vip& row) { return row.m_goblins; },
        [](const s_t_vip& row) { return row.m_reborn_num; },
    };
    // Runs until the config has no row for the level. Level 1 is compared with level 0, so that
    // row must exist.
    for (int level = 1; const s_t_vip* row = config().get_t_vip(level); ++level) {
        const s_t_vip& below = need(config().get_t_vip(level - 1));
        int raised = 0;
        for (const privilege value : privileges) {
            const int now = value(*row), rise = now - value(below);
            // A privilege that stays the same belongs to the other list and needs no line about a
            // rise.
            if (rise == 0) continue;
            ++raised;
            // Both figures must stand in one line: if a level raises a privilege from 50 to 60, a
            // line has to name 60 and "+10".
            EXPECT_TRUE(std::ranges::any_of(row->m_add_des,
                                            [&](const std::string& line) {
                                                return names_number(line, now) &&
                                                       line.find(fmt::format("+{}", rise)) != std::string::npos;
                                            }))
                << "VIP " << level << " raises a privilege to " << now << " and says nothing of it";
        }
        // As many lines as rises, so no line speaks of a privilege that did not change.
        EXPECT_EQ(std::ssize(row->m_add_des), raised) << "VIP " << level;
        // The two lists together cover the 13 privileges: with 4 raised, 9 lines are left for the
        // others.
        EXPECT_EQ(row->m_add_des.size() + row->m_des.size(), std::size(privileges)) << "VIP " << level;
    }
}

}  // namespace
}  // namespace dw
