/*
 * Redraws the amounts once on the first enable and then again on each "updata_res" message,
 * reading them afresh from the profile. Slots without an active child are skipped, so bars with
 * different children can share the component. Food leaves the common path: it shows its amount
 * against a cap and runs a one-second timer until the cap is reached.
 */
#include "panels/shop/shop_panel.h"
#include "platform/tween/tween_animation.h"
#include "ui/widgets/small_widgets.h"

namespace dw {
namespace {

constexpr int k_sound_add = 64;
constexpr int k_diamond_tab = 2;
constexpr std::string_view k_food_timer = "recover_food_countdown";

/// The bar's child for each resource slot.
constexpr const char* k_slot_names[e_res_slot_max] = {"",    "gold", "iron",  "diamond", "food",
                                                      "exp", "vip",  "skill", "essence"};

}  // namespace

/// Keeps the amounts of the resources that its template has children for up to date.
class ui_res_bar : public component, public IMessage {
public:
    void on_first_enable() override {
        wire_add(e_res_slot_gold, [] { ui().show_buy_gold(); });
        wire_add(e_res_slot_food, [] { ui().show_buy_food(); });
        wire_add(e_res_slot_diamond,
                 [] { on_taptap() ? refuse("100156") : void(ui().show("ui_recharge", k_diamond_tab)); });
        show();
        bus().add_handle(this);
    }

    void message(const s_message& message) override {
        if (message.m_type == "updata_res") show();
    }

private:
    /// Empty when the bar lacks that resource or has it switched off.
    ref<node> part(int slot) const {
        const ref<node> found = find(k_slot_names[slot]);
        return found && found->is_active() ? found : nullptr;
    }

    // Called from the first enable alone, so a part has to be active by then for its "add" button
    // to be wired.
    void wire_add(int slot, callback action) {
        const ref<node> add = part(slot) ? part(slot)->find("add") : nullptr;
        if (add) view(add).on_click(with_sound(k_sound_add, std::move(action)));
    }

    void show() {
        for (int slot = e_res_slot_gold; slot < e_res_slot_max; ++slot) {
            if (!part(slot)) continue;
            slot == e_res_slot_food ? recover_food() : show_amount(part(slot)->at("num"), profile().get_res(slot));
        }
    }

    // The animation is added on first use and then reused, so later amounts go to the same one.
    // One that is already on the node keeps its own m_count.
    static void show_amount(node& number, int amount) {
        if (!number.get<NumAnim>()) number.add<NumAnim>().m_count = true;
        number.get<NumAnim>()->Show(amount);
    }

    /// While food is coming back, the amount and the countdown take turns.
    void recover_food() {
        const int food = profile().get_res(e_res_slot_food), cap = vip_row().m_stamina;
        view(this, "food/num").text(fmt::format("{}/{}", food, cap));
        for (tween_animation* turn : at("food").get_all_below<tween_animation>())
            food < cap ? turn->play() : turn->rewind();
        // The timer survives repeated messages because it is scheduled only if it is not running
        // yet. Reaching the cap cancels it, and a bar without "count_down" never starts it.
        if (food >= cap) {
            cancel(k_food_timer);
        } else if (!is_scheduled(k_food_timer) && find("food/count_down")) {
            every(k_food_timer, 0, 1, [this] { recover_food_countdown(); });
        }
    }

    void recover_food_countdown() {
        // The constant is divided by 1000 to give seconds. A step of 300 seconds with 65 gone
        // leaves 235, shown as 03:55; the maximum below keeps an overdue step at 00:00.
        const time_span step = time_span::from_seconds(config().get_const("energy_rec") / 1000);
        const time_span left = std::max(step - (game().m_systime - profile().m_food_start_recover_time), time_span());
        view(this, "food/count_down").text(fmt::format("{:02}:{:02}", left.minutes(), left.seconds()));
    }
};
DW_COMPONENT(ui_res_bar);

}  // namespace dw
