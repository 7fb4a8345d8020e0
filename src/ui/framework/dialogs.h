#pragma once

#include "platform/formats/date_time.h"
#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

// The dialogs behind the panel manager's `show_confirm_...`, `show_accelerate` and `show_ui_notice`.

namespace dw {

class button;

/// The question with two buttons. An empty button text stands for the default one.
class ui_double_select : public component {
public:
    using live_text = std::function<std::string()>;

    void on_first_enable() override;
    void update() override;

    void show(const std::string& text, callback ok, const std::string& ok_button = {},
              const std::string& close_button = {});
    /// Keeps the title and the buttons as they are, and leaves it to the caller to listen to the button.
    button& show(const std::string& value);
    /// With a title; both texts are asked for anew every frame.
    void show_live(live_text live_title, live_text live_des, callback ok);
    void show_button_text(const std::string& ok, const std::string& close);
    /// Puts a price on the OK button.
    void show_button_num(const item& citem, const std::string& close);
    void hide();

private:
    void show_text(const std::string& title_text, const std::string& text);
    void show_close_text(const std::string& close);
    void add_ok(const callback& ok);

    live_text title, des;
    bool dyna = false;
};

/// The purchase dialog: goods, and a price on its button.
class ui_buy_food : public component {
public:
    void on_first_enable() override;

    /// The button calls `pay`; when that answers true, `ok` runs and the dialog closes.
    void show(const std::string& title, const std::string& des, const item_list& goods, const item& price,
              const std::function<bool()>& pay, const callback& ok);
};

/// Offers to speed something up, for a price or for watching an ad.
class ui_accelerate : public component {
public:
    void on_first_enable() override;

    /// The ad is on offer from `ad_time` on.
    void show(const std::string& title, const std::string& des, date_time ad_time, int remaining_times,
              const callback& Ad, const item& exchange, const std::function<bool()>& check, const callback& ok);
    void close();

private:
    void count_down();

    date_time reset_time;
};

/// A notice with one button. It stays until its action closes it.
class ui_notice : public component {
public:
    void Init(const std::string& title, const std::string& des, callback action, const std::string& button_text);
};

}  // namespace dw
