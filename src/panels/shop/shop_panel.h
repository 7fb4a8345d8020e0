#pragma once

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"

// What the shop, reward and progression panels are all written with.

namespace dw {

/// The rows of `t_unlock` that these panels ask.
enum class e_feature {
    challenges = 1,
    dispatch = 4,
    acceleration = 5,
    refresh_shop = 9,
    selling = 11,
    warehouse = 14,
    adventure = 15,
    idle_rewards = 16,
    auto_open = 20,
};

bool is_open(e_feature feature);
/// The same, showing the lock's tip when it is not.
bool ask_lock(e_feature feature);

/// A text with its "{0}", "{1}"... filled in.
template <class... Args>
std::string tr_with(const std::string& key, const Args&... arguments) {
    return config().get_t_language(key, arguments...);
}

inline const s_t_vip& vip_row() { return need(profile().get_t_vip(), "the player's VIP row"); }
inline bool on_taptap() { return game().m_platform == e_platform::TapTap; }
const std::string& icon_of(int item_id);

/// Sends an analytics event the first time only; true when this was that time.
bool report_once(const std::string& event);

/// A button's handler that plays a sound after the action.
callback with_sound(int sound, callback action);

/// Closes the top panel and, at the camp, brings the hub back.
void close_to_camp(int sound = ui_sound::k_click);

/// Fills a grid with the items' icons; each opens its pop-up.
void show_rewards(view grid, const item_list& items);
/// Opens the pop-up of any item, skill stones included, without actions.
void show_any_detail(const item_ptr& citem);
void show_help(const char* title_key, const char* text_key);

/// Has the camp's character of that unit id play its leave-taking.
void dismiss_keeper(int unit_id);

/// Buys a gift for real money; once it is paid and granted, `then` runs if `panel` still exists.
/// `tell_failure` shows a tip when the payment is not completed.
void buy_gift(component& panel, const s_t_gift& gift, const std::string& product_name, bool tell_failure,
              const callback& then);

}  // namespace dw
