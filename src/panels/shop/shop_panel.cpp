/*
 * Holds the actions that the shop panels share: links between panels, feature locks, sounds,
 * pop-ups and purchases. Templates reach the links through the names that panel_link registers,
 * while panels in C++ call the free functions. A purchase outlives the call that starts it, so its
 * handlers carry their own copies of what they need.
 */
#include "panels/shop/shop_panel.h"

#include "online/recharge_manager.h"
#include "panels/character/skills/ui_stone_detailed.h"
#include "panels/shop/camp/ui_buy_gold.h"
#include "player/local_flags.h"
#include "ui/widgets/info_popups.h"

namespace dw {
namespace {

const s_t_unlock& lock_of(e_feature feature) {
    return need(config().get_t_unlock(static_cast<int>(feature)), "a feature's lock");
}

}  // namespace

/// Lets a template lead from one panel to another: `click="panel_link.open(ui_entrance)"`.
class panel_link : public component {
public:
    void methods(method_list& m) override {
        m("open", this, &panel_link::open);
        m("back", this, &panel_link::back);
        m("chapters", this, &panel_link::chapters);
        m("buy_gold", this, &panel_link::buy_gold);
    }

private:
    void open(const std::string& name) { ui().show(name); }
    void back() {
        // with_sound only builds the callback; the last pair of brackets runs it at once.
        with_sound(ui_sound::k_click, [] { ui().hide(); })();
    }
    void chapters(int type) { ui().show_main_chapter(type); }
    void buy_gold() { ui().overlay<ui_buy_gold>("ui_buy_gold").init(); }
};
DW_COMPONENT(panel_link);

bool is_open(e_feature feature) { return lock_of(feature).m_unlock(); }

bool ask_lock(e_feature feature) {
    if (!is_open(feature)) game().show_tip(lock_of(feature).m_tip);
    return is_open(feature);
}

const std::string& icon_of(int item_id) { return need(config().get_t_item(item_id), "an item's row").m_icon; }

bool report_once(const std::string& event) {
    // Asking comes before sending, so a repeated event returns here and is not sent again.
    if (!first_time(event)) return false;
    config().custon_event(event);
    return true;
}

callback with_sound(int sound, callback action) {
    // The action is moved into the handler, which may run long after this call has returned.
    return [sound, action = std::move(action)] {
        action();
        game().play_sound(sound);
    };
}

void close_to_camp(int sound) {
    // The hub first: the panel that comes back to the top may want it hidden.
    if (profile().m_at_home) ui().show_camp(true);
    ui().hide();
    game().play_sound(sound);
}

void show_rewards(view grid, const item_list& items) {
    grid.clear();
    // The item is captured by value, because a click can come when the list passed in is gone.
    for (const item_ptr& each : items) grid.add_item(each).on_click([each] { show_item_detail(each); });
}

void show_any_detail(const item_ptr& citem) {
    if (citem->type() != e_item_stone) return show_item_detail(citem);
    game().m_stone_detailed->show_alone(citem, false);
}

void show_help(const char* title_key, const char* text_key) {
    game().m_introduce_detailed->show(tr(title_key), tr(text_key));
}

void dismiss_keeper(int unit_id) {
    bus().add_message({.m_type = "action_id", .m_ints = {unit_id}, .m_values = {"close_act"}});
}

void buy_gift(component& panel, const s_t_gift& gift, const std::string& product_name, bool tell_failure,
              const callback& then) {
    // The panel may close while the payment is under way. The reward is given in any case, and the
    // token only decides whether `then` may still run.
    const auto paid = [id = gift.m_id, alive = panel.token(), then] {
        recharge_manager::_instance().give_reward(id);
        if (alive.alive()) then();
    };
    const callback failed = [] { refuse("100159"); };
    // Without tell_failure no handler is passed, so a failed payment brings no tip from here.
    recharge_manager::_instance().buy_product(gift, gift.m_google_id, product_name, gift.m_price(), "googlepay", paid,
                                              tell_failure ? failed : nullptr);
}

}  // namespace dw
