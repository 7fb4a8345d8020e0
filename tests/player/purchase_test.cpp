/*
 * Plays the purchase dialog by clicks. The fixture fills one offer, 10 cloth for 20 gold and at
 * most 3 units, and the callback counts completed purchases; tests then compare tips, currency,
 * bag and shop record.
 */
#include "core/sys.h"
#include "support/belongings.h"
#include "support/camp_test.h"

namespace dw {
namespace {

constexpr const char* k_buy = "click ui_item_detailed/frame/button_root/button\n";

class purchase : public camp_test {
protected:
    void SetUp() override {
        camp_test::SetUp();
        empty_bag();
        m_offer.ID = 9001;
        m_offer.item = k_cloth;
        m_offer.num = 10;
        m_offer.limit = 3;
        m_offer.exchange = Constants::GoldId;
        m_offer.price = 20;
    }

    void open_offer() {
        game().m_item_manager->buy_item(m_offer, [this] { ++m_purchases; });
    }

    s_t_shop_re m_offer;
    int m_purchases = 0;
};

TEST_F(purchase, the_chosen_units_are_paid_recorded_and_saved_up_to_the_limit) {
    profile().m_res[e_res_slot_gold] = 100;
    open_offer();  // An offer that was only looked at must not buy along with the next.
    open_offer();
    // The dialog starts at 1 unit, so three clicks ask for 4 and are held at 3: 30 cloth for 60 of
    // the 100 gold. The next order finds the limit used up and leaves the 40 alone.
    m_driver.play("click frame/num/add\n click frame/num/add\n click frame/num/add");
    m_driver.play(k_buy);
    m_driver.play("expect tip 100026\n expect save //shop_record/item[@id=9001]/@count 3");
    EXPECT_EQ(profile().get_item_num(k_cloth), 30);

    open_offer();
    m_driver.play(k_buy);
    m_driver.play("expect tip 100409");
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 40);
    EXPECT_EQ(m_purchases, 1);
}

TEST_F(purchase, a_refusal_says_why_and_leads_to_the_top_up_for_diamonds) {
    profile().m_res[e_res_slot_gold] = 19;
    open_offer();
    m_driver.play(k_buy);
    m_driver.play("expect tip 100107");

    profile().m_res[e_res_slot_gold] = 20;
    fill_bag();
    open_offer();
    m_driver.play(k_buy);
    m_driver.play("expect tip 100025");

    // The bag is still full here, yet the lack of diamonds is answered first.
    m_offer.exchange = Constants::DiamondId;
    profile().m_res[e_res_slot_diamond] = 0;
    open_offer();
    m_driver.play(k_buy);
    m_driver.play("click frame/ok\n until ui_recharge\n until hidden ui_item_detailed");
    EXPECT_EQ(m_purchases, 0);
    EXPECT_TRUE(profile().m_shop_record.empty());
}

}  // namespace
}  // namespace dw
