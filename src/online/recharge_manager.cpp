/*
 * Buys goods through the host's payment and keeps each order on the device, so that a paid one can
 * still be granted after a restart. buy_product gets an order number from the server, keeps the
 * order and starts the payment; payment_reported then drops the order or marks it as paid. A paid
 * order goes to settle if its account's profile is loaded, and otherwise waits for
 * settle_kept_orders. The callbacks in m_open_orders last only as long as the run, so an order
 * without one is granted by give_reward from its gift id.
 */
#include "online/recharge_manager.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "online/android_tool.h"
#include "online/server_call.h"
#include "platform/formats/text.h"
#include "platform/host/host.h"
#include "platform/store/store.h"
#include "player/items/item.h"
#include "player/local_flags.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_card_days = 30;

/// An order as this device keeps it, from before the host's payment starts until it is granted or cancelled.
struct kept_order {
    std::int64_t m_order = 0;
    int m_gift = 0;
    int m_account = 0;  ///< The SDK account that bought it.
    bool m_paid = false;
};

/// "order:gift:account:paid|" for each.
std::vector<kept_order> kept_orders() {
    std::vector<kept_order> orders;
    for (const std::string& entry : split_list(flag_text(k_kept_orders_flag).value_or(""))) {
        // The entry "1001:7:55:1" is order 1001 for gift 7, bought by account 55 and paid. An
        // entry with another number of fields or an unreadable number is skipped, and the next
        // keep_orders no longer writes it.
        const std::vector<std::string> fields = split(entry, ':');
        const auto order = fields.size() == 4 ? parse_long(fields[0]) : std::nullopt;
        const auto gift = fields.size() == 4 ? parse_int(fields[1]) : std::nullopt;
        const auto account = fields.size() == 4 ? parse_int(fields[2]) : std::nullopt;
        if (!order || !gift || !account) {
            log_warning("A kept order is unreadable: \"{}\"", entry);
            continue;
        }
        orders.push_back({*order, *gift, *account, fields[3] == "1"});
    }
    return orders;
}

/// Payments that were never reported, as when the game was killed on the payment screen, are forgotten beyond these.
constexpr std::ptrdiff_t k_most_unreported_orders = 20;

/// Written, not flushed: the caller's flush makes it last.
void keep_orders(std::vector<kept_order> orders) {
    const auto unreported = [](const kept_order& each) { return !each.m_paid; };
    // With 22 unpaid orders two go, and since buy_product appends, these are the oldest. With
    // fewer than 20 the difference is negative and nothing is erased. Paid orders are never
    // dropped here.
    for (auto extra = std::ranges::count_if(orders, unreported) - k_most_unreported_orders; extra > 0; --extra)
        orders.erase(std::ranges::find_if(orders, unreported));
    std::string text;
    for (const kept_order& each : orders)
        text += fmt::format("{}:{}:{}:{}|", each.m_order, each.m_gift, each.m_account, each.m_paid ? 1 : 0);
    set_flag(k_kept_orders_flag, text);
}

std::vector<kept_order>::iterator find_order(std::vector<kept_order>& orders, std::int64_t order) {
    return std::ranges::find(orders, order, &kept_order::m_order);
}

/// The goods of an order go into a loaded profile of its own account, or wait.
bool can_grant(const kept_order& order) { return profile().m_unit && order.m_account == profile().m_sdk_uid; }

constexpr std::pair<int, std::string_view> k_order_refusals[] = {
    {20010, "不支持支付类型"}, {20011, "支付校验出错"}, {20012, "支付参数错误"}};

http_request order_request(const std::string& productid, const std::string& productname, int price,
                           const std::string& type) {
    const http_fields fields = {{"body", "empty"},
                                {"extra", "empty"},
                                {"guid", std::to_string(profile().m_login_uid)},
                                {"mergeid", "1"},
                                {"price", std::to_string(price)},
                                {"productid", productid},
                                {"productname", productname},
                                k_sign_here,
                                {"serverid", "1"},
                                {"servername", "test"},
                                {"time", game().DateTimepNow()},
                                {"type", type},
                                {"uid", std::to_string(profile().m_sdk_uid)},
                                // Ties the order to the account's session.
                                {"token", profile().m_sdk_token}};
    return http_request::post(config().url_sdk() + "/v2/sdk/getorder", with_signature(fields, config().paykey()));
}

/// The counts that a pack of this type is tallied in; null for what is no pack.
ordered_map<int, int>* pack_counts(const s_t_gift& gift) {
    // contents_of, add_count and bought_count all ask here, so a new type of pack needs only its
    // case in this switch to be filled, tallied and counted.
    switch (gift.m_type) {
        case e_gift_day_pack: return &profile().m_pack_day_count;
        case e_gift_week_pack: return &profile().m_pack_week_count;
        case e_gift_month_pack: return &profile().m_pack_month_count;
        case e_gift_once_pack: return &profile().m_pack_once_count;
        default: return nullptr;
    }
}

/// Which entry of a top-up's bonus list the next purchase gets; the last one serves for ever.
int bonus_index(const s_t_gift& gift) {
    // An empty list has no last entry, and std::clamp must not be given an upper bound below the
    // lower one.
    if (gift.m_first_bonus.empty()) fail("the top-up {} has no diamonds", gift.m_id);
    const int bought = profile().m_gift_first_bonus.get(gift.m_id);
    // With three bonuses, the counts 0, 1 and 2 give those entries, and 3 or more gives entry 2
    // again.
    return std::clamp(bought, 0, static_cast<int>(gift.m_first_bonus.size()) - 1);
}

void append_listed_items(item_list& items, const s_t_gift& gift) {
    // The values come in pairs for create_item. A last value without a partner is left out, so
    // five values make two items.
    for (int index = 0; index + 1 < std::ssize(gift.m_values); index += 2) {
        items.push_back(create_item(gift.get_value_int(index), gift.get_value_int(index + 1)));
    }
}

void extend_monthly_card() {
    const date_time now = game().m_systime;
    date_time& end = profile().m_monthly_card_end;
    // A running card gets 30 days more at its end. Otherwise today counts as the first day: bought
    // on 1 March at 15:00, the card runs to 30 March 23:59:59.
    end = end > now ? end.add_days(k_card_days) : now.date().add_days(k_card_days).add_seconds(-1);
    profile().m_monthly_card_get = true;
}

}  // namespace

void recharge_manager::buy_product(const s_t_gift& gift, const std::string& productid, const std::string& productname,
                                   int price, const std::string& type, const callback& success,
                                   const callback& failed) {
    if (profile().is_bag_full(contents_of(gift))) {
        game().ui_loading(false);
        return game().show_tip(tr("100001"));
    }
    game().ui_loading(true);
    gift_id = gift.m_id;
    // What is used after the wait is captured by value, because the caller's arguments may be gone
    // when the order arrives.
    run([=, this, id = gift.m_id]() -> task<> {
        const auto order = co_await get_order(productid, productname, price, type);
        // get_order has just hidden the loading overlay; with an order it comes back and stays
        // until payment_reported hides it.
        game().ui_loading(order.has_value());
        if (!order) {
            log_error("PayFailed：CreateOrder ERROR!");
            co_return;
        }
        // Durable before the payment starts, so that a report after a restart still finds it.
        std::vector<kept_order> orders = kept_orders();
        orders.push_back({order->orderid, id, profile().m_sdk_uid});
        keep_orders(orders);
        use<store>().flush();
        m_open_orders[order->orderid] = {success, failed};
        game().androidTool->toGooglepay(fmt::format("{}_-_{}_-_{}", productid, order->orderid, profile().m_sdk_uid));
    });
}

task<std::optional<data_order>> recharge_manager::get_order(std::string productid, std::string productname, int price,
                                                            std::string type) {
    std::optional<data_order> order;
    int last_status = 0;
    const server_call call{
        .m_build = [&] { return order_request(productid, productname, price, type); },
        .m_accept =
            [&](const server_reply& reply) {
                order = {reply.long_integer("orderid"), reply.has("extra") ? reply.text("extra") : ""};
            },
        .m_judge =
            [&](int status) {
                last_status = status;
                for (const auto& [refusal, tip] : k_order_refusals) {
                    if (status == refusal) game().show_tip(tip);
                }
                return e_attempt::failed;
            }};
    co_await call_server(call);
    game().ui_loading(false);
    if (!order) log_error("Error Status：{}", last_status);
    co_return order;
}

void recharge_manager::payment_reported(const std::string& text) {
    game().ui_loading(false);
    const auto report = payment_report::parse(text);
    std::vector<kept_order> orders = kept_orders();
    const auto kept = report ? find_order(orders, report->m_order) : orders.end();
    // A report that cannot be read, names an order not kept, or repeats one already marked as paid
    // stops here. That keeps a repeated report from granting twice.
    if (kept == orders.end() || kept->m_paid) return log_warning("A payment report names no open order");

    if (!report->m_paid) {
        orders.erase(kept);
        keep_orders(orders);
        use<store>().flush();
        const auto waiting = m_open_orders.extract(report->m_order);
        if (waiting && waiting.mapped().purchaseFailed) waiting.mapped().purchaseFailed();
        return;
    }
    // Noted as paid first: should the game end before the grant is saved, the next arrival in the camp grants it.
    kept->m_paid = true;
    const kept_order paid = *kept;
    keep_orders(orders);
    use<store>().flush();
    log_info("PaySuccessed!");
    // If no profile is loaded, or one of another account, the order stays kept as paid for
    // settle_kept_orders.
    if (can_grant(paid)) settle(paid.m_order, paid.m_gift);
}

void recharge_manager::settle_kept_orders() {
    // The loop runs over its own copy of the list, so settle may rewrite the flag meanwhile.
    for (const kept_order& order : kept_orders()) {
        if (order.m_paid && can_grant(order)) settle(order.m_order, order.m_gift);
    }
}

// Grants without looking whether the order is kept or paid, so callers must have checked both, and
// can_grant as well.
void recharge_manager::settle(std::int64_t order, int gift) {
    std::vector<kept_order> orders = kept_orders();
    // Taken off the list before the grant, so that a save made while granting no longer includes
    // the order, which a later settle_kept_orders would grant again.
    std::erase_if(orders, [&](const kept_order& each) { return each.m_order == order; });
    keep_orders(orders);
    const auto waiting = m_open_orders.extract(order);
    // A success callback takes the place of give_reward, so the grant is then left to it.
    if (waiting && waiting.mapped().purchaseSuccess) {
        waiting.mapped().purchaseSuccess();
    } else {
        log_info("Granting the paid order {} of gift {}", order, gift);
        give_reward(gift);
    }
    profile().save();
}

// Depends on the profile: the bonus entry and the card's listed items change with a purchase, so
// give_reward asks before it notes anything. A season pass gives an empty list.
item_list recharge_manager::contents_of(const s_t_gift& gift) {
    item_list items;
    if (gift.m_type == e_gift_diamonds) {
        items.push_back(create_item(Constants::DiamondId, gift.m_first_bonus[bonus_index(gift)]));
    } else if (gift.m_type == e_gift_monthly_card) {
        items.push_back(create_item(Constants::DiamondId, gift.m_dimaonds));
        if (!profile().m_monthly_card_get) append_listed_items(items, gift);
    } else if (pack_counts(gift)) {
        append_listed_items(items, gift);
    }
    return items;
}

void recharge_manager::give_reward(int id) {
    const s_t_gift* gift = config().get_t_gift(id);
    if (!gift) return log_error("Null Gift:{}", id);

    // Everything is noted before the pop-up, whose save then holds the whole purchase.
    const item_list items = contents_of(*gift);
    profile().m_first_charge = true;
    add_count(*gift);
    if (gift->m_type == e_gift_diamonds) {
        const int used = bonus_index(*gift) + 1;
        profile().m_gift_first_bonus[id] = used;
        profile().add_res(e_res_slot_vip, gift->m_vip_points);
    } else if (gift->m_type == e_gift_monthly_card) {
        extend_monthly_card();
    } else if (gift->m_type == e_gift_season_pass) {
        profile().m_gamepass = true;
        // No pop-up follows for a pass, as it has no items, so it is saved here.
        profile().save();
    }
    if (!items.empty()) game().show_add_reward(items, false);

    config().income_event(fmt::format("gift_{}", id), gift->m_price());
    log_info("success");
}

void recharge_manager::add_count(const s_t_gift& gift) {
    if (auto* counts = pack_counts(gift)) ++(*counts)[gift.m_id];
}

// Also 0 for top-ups, cards and passes, however often they were bought, as pack_counts has no
// tally for them.
int recharge_manager::bought_count(const s_t_gift& gift) {
    const auto* counts = pack_counts(gift);
    return counts ? counts->get(gift.m_id) : 0;
}

}  // namespace dw
