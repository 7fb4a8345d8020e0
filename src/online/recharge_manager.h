#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/service.h"
#include "player/items/item_fwd.h"

namespace dw {

struct s_t_gift;

/// The values of `s_t_gift::m_type`.
enum e_gift_type : int {
    e_gift_diamonds = 1,
    e_gift_monthly_card = 2,
    e_gift_day_pack = 4,
    e_gift_week_pack = 5,
    e_gift_month_pack = 6,
    e_gift_once_pack = 7,
    e_gift_season_pass = 8,
};

/// The local flag under which orders are kept from before their payment until they are granted.
inline constexpr const char* k_kept_orders_flag = "open_orders";

/// An order at the SDK server.
struct data_order {
    std::int64_t orderid = 0;
    std::string extra;
};

/// Sells gifts for real money and grants what they hold.
class recharge_manager : public service {
public:
    static recharge_manager& _instance() { return use<recharge_manager>(); }

    /// Makes an order and hands it to the host's store. `success` runs once, when the host reports that very order as
    /// paid; `failed` runs when it reports anything else about it. A gift that would not fit the bag is refused first.
    void buy_product(const s_t_gift& gift, const std::string& productid, const std::string& productname, int price,
                     const std::string& type, const callback& success, const callback& failed);
    task<std::optional<data_order>> get_order(std::string productid, std::string productname, int price,
                                              std::string type);

    /// The host's report, from `sys::googlePayparam`. A paid order that this device kept is granted once, also after a
    /// restart; a report that names no such order grants nothing.
    void payment_reported(const std::string& text);
    /// Grants the orders that were reported paid but not yet granted, as when the game ended in between or the report
    /// came before the hero was there. The camp calls it on each arrival.
    void settle_kept_orders();

    /// The one place where a gift's contents are granted. What was paid for is granted whether or not it fits the bag.
    void give_reward(int id);
    /// The items that the gift would give if it were bought now.
    static item_list contents_of(const s_t_gift& gift);

    /// Counts one more purchase of a pack.
    static void add_count(const s_t_gift& gift);
    /// How often a pack was bought in its period.
    static int bought_count(const s_t_gift& gift);

    int gift_id = 0;  ///< Of the last purchase that was started.

private:
    struct open_order {
        callback purchaseSuccess;
        callback purchaseFailed;
    };

    /// Grants a paid order and forgets it, both in the one flush of the save.
    void settle(std::int64_t order, int gift);

    std::map<std::int64_t, open_order> m_open_orders;
};

}  // namespace dw
