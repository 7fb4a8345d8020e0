#include "platform/widgets/controls/button.h"
#include "ui/framework/view.h"
#include "ui/widgets/icons.h"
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

item_ptr any_equipment() {
    return create_item(std::ranges::find(config().m_items, e_item_equip, &s_t_item::m_type)->m_id);
}

TEST_F(popups, icons_are_reused_for_the_same_item_only_and_come_back_clean) {
    const item_ptr bandages = create_item(k_bandage, 3);
    node& first = ui_icons().create_item_icon(bandages, true);
    view(first).on_click([] { ADD_FAILURE(); })["selected"].show();
    ui_icons().remove_icon(first);
    ui_icons().remove_icon(first);
    EXPECT_NE(&ui_icons().create_item_icon(create_item(k_bandage, 3), true), &first);

    bandages->m_num = 2;
    EXPECT_EQ(&ui_icons().create_item_icon(bandages, false), &first);
    first.get<button>()->click();
    EXPECT_EQ(first.at<label>("num").text(), "2");
    EXPECT_FALSE(first.at("frame").is_active() || first.at("selected").is_active());
    EXPECT_NE(&ui_icons().create_item_icon(bandages, true), &first);
}

TEST_F(popups, icons_of_throw_away_items_do_not_pile_up) {
    for (size_t i = 0; i < 2 * ui_icon_manager::k_pool_size; ++i)
        ui_icons().remove_icon(ui_icons().create_item_icon(create_item(k_bandage), true));
    EXPECT_LE(ui().find("icon_pool")->children().size(), ui_icon_manager::k_pool_size);
}

TEST_F(popups, the_buy_picker_is_bounded_by_the_purse_and_the_limit) {
    struct {
        int price, limit, bought, least, most;
    } const cases[] = {{10, 9, 7, 1, 2}, {10, 99, 0, 1, 7}, {10, 3, 3, 0, 0}, {100, 3, 0, 0, 0}, {0, 4, 1, 1, 3}};
    profile().m_res[e_res_slot_gold] = 75;
    ui_item_detailed& popup = *game().m_item_detailed;
    for (const auto& each : cases) {
        const s_t_shop offer{.ID = 1, .limit = each.limit, .exchange = Constants::GoldId, .price = each.price};
        profile().m_shop_record[1] = each.bought;
        popup.show_buy(create_item(k_bandage), offer);
        EXPECT_EQ(popup.m_num(), each.least);
        popup.set_num(999);
        EXPECT_EQ(popup.m_num(), each.most);
        EXPECT_EQ(text("ui_item_detailed/frame/price/num"), std::to_string(each.price * each.most));
        popup.hide();
    }
}

TEST_F(popups, the_camp_shops_mark_every_price_the_purse_can_no_longer_pay_once_money_is_spent) {
    const auto check = [&](const char* shop, const auto& offers) {
        profile().m_res[e_res_slot_gold] = 100000;
        ui().show(shop);
        m_driver.wait(0.3);
        // Money runs short with the panel open, as a purchase there or another panel spends it.
        profile().sub_res(e_res_slot_gold, profile().get_res(e_res_slot_gold));
        m_driver.wait(0.1);
        int marked = 0;
        for (const auto& offer : offers) {
            const ref<node> row = ui().find(fmt::format("{}/frame/items/root/{}", shop, offer.ID));
            if (!row || offer.exchange != Constants::GoldId || offer.price <= 0) continue;
            const ref<label> price = row->at("frame/price").get_below<label>();
            const label& shown_price = price ? *price : row->at<label>("frame/price");
            EXPECT_EQ(shown_price.m_color, theme_color("bad")) << shop << " offer " << offer.ID;
            ++marked;
        }
        EXPECT_GT(marked, 2) << shop;
        ui().hide();
    };
    check("ui_shop", config().m_shop);
    check("ui_shop_re", config().m_shop_re);
}

TEST_F(popups, a_card_hides_unknown_figures_keeps_nothing_of_the_last_item_and_drops_its_own) {
    const item_ptr unknown = any_equipment(), plain = any_equipment();
    unknown->m_identify = false;
    s_t_item undescribed = *plain->m_t_item;
    undescribed.m_des = "0";
    ui_equip_detailed& popup = *game().m_equip_detailed;
    popup.show_alone(unknown);
    EXPECT_EQ(text("0/att_list_root/att_list/att_1"), "??????");
    const s_t_item* row = std::exchange(plain->m_t_item, &undescribed);
    popup.show_alone(plain);
    EXPECT_EQ(popup.m_equip_des[0]->at<label>("att_list_root/att_list/item_des").text(), "");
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
            game().show_add_reward(create_item(k_bandage), false);
            click("ui_add_reward/frame/button");
        },
    };
    for (const auto& leave : exits) {
        const int before = profile().get_res(e_res_slot_exp);
        game().show_add_reward({create_item(Constants::ExpId, 2), create_item(Constants::ExpId, 3)}, false);
        m_driver.step();
        EXPECT_EQ(profile().get_res(e_res_slot_exp), before);
        leave();
        m_driver.wait(0.1);
        ui().hide_others_ui();
        m_driver.wait(0.1);
        EXPECT_EQ(profile().get_res(e_res_slot_exp), before + 5);
    }
}

TEST_F(popups, a_level_from_a_swept_list_is_celebrated_but_raises_no_dead_hero) {
    m_driver.enter_map(k_first_chapter);
    game().show_add_reward(create_item(Constants::ExpId, config().get_t_exp(2)->m_exp), false);
    profile().hero().cost_hp(1e6F);
    m_driver.wait_until([&] { return shown("ui_levelup"); }, 5, "the level-up");
    EXPECT_EQ(profile().level(), 2);
    EXPECT_EQ(profile().hero().get_hp(), 0);
}

TEST_F(popups, large_numbers_are_shortened_and_counted_up_to_exactly) {
    node& figure = node::create("figure", ui().m_root);
    const label& shown_figure = figure.add<label>();
    NumAnim& counter = figure.add<NumAnim>();
    counter.m_count = true;
    const std::pair<int, const char*> cases[] = {
        {99'999, "99999"}, {100'000, "100K"}, {99'999'999, "99999K"}, {123'456'789, "123M"}, {7, "7"}};
    for (const auto& [value, expected] : cases) {
        counter.Show(value);
        m_driver.wait(2.1);
        EXPECT_EQ(shown_figure.text(), expected);
    }
}

}  // namespace
}  // namespace dw
