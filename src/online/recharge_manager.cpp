#include "online/recharge_manager.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "online/android_tool.h"
#include "online/server_call.h"
#include "platform/host/host.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_card_days = 30;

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
    if (gift.m_first_bonus.empty()) fail("the top-up {} has no diamonds", gift.m_id);
    const int bought = profile().m_gift_first_bonus.get(gift.m_id);
    return std::clamp(bought, 0, static_cast<int>(gift.m_first_bonus.size()) - 1);
}

void append_listed_items(item_list& items, const s_t_gift& gift) {
    for (int index = 0; index + 1 < std::ssize(gift.m_values); index += 2) {
        items.push_back(create_item(gift.get_value_int(index), gift.get_value_int(index + 1)));
    }
}

void extend_monthly_card() {
    const date_time now = game().m_systime;
    date_time& end = profile().m_monthly_card_end;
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
    run([=, this]() -> task<> {
        const auto order = co_await get_order(productid, productname, price, type);
        game().ui_loading(order.has_value());
        if (!order) {
            log_error("PayFailed：CreateOrder ERROR!");
            co_return;
        }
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
    const auto order = report ? m_open_orders.extract(report->m_order) : decltype(m_open_orders)::node_type();
    if (!order) return log_warning("A payment report names no open order");

    const callback& action = report->m_paid ? order.mapped().purchaseSuccess : order.mapped().purchaseFailed;
    if (action) action();
    if (report->m_paid) log_info("PaySuccessed!");
}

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
        profile().save();
    }
    if (!items.empty()) game().show_add_reward(items, false);

    config().income_event(fmt::format("gift_{}", id), gift->m_price());
    log_info("success");
}

void recharge_manager::add_count(const s_t_gift& gift) {
    if (auto* counts = pack_counts(gift)) ++(*counts)[gift.m_id];
}

int recharge_manager::bought_count(const s_t_gift& gift) {
    const auto* counts = pack_counts(gift);
    return counts ? counts->get(gift.m_id) : 0;
}

}  // namespace dw
