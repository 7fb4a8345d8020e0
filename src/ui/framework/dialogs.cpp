/*
 * Fills and shows four reusable dialogs: a question, a purchase, a speed-up offer and a notice.
 * Each opening call writes the texts, puts the caller's action on a button and shows the node; the
 * click then runs the action and, except in the notice, the dialog hides itself. Since the nodes
 * are reused, whatever an opening call does not set is left from the time before. The question
 * dialog can also take its texts from functions, which it calls again on each update.
 */
#include "ui/framework/dialogs.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

// Shared by the question and the notice. A caller cannot ask for a blank button, since empty means
// the default.
std::string ok_text(const std::string& text) { return text.empty() ? tr("t_back_button_02") : text; }

}  // namespace

DW_COMPONENT(ui_double_select);
DW_COMPONENT(ui_buy_food);
DW_COMPONENT(ui_accelerate);
DW_COMPONENT(ui_notice);

void ui_double_select::on_first_enable() {
    // A click on the dialog's own node counts as closing, just like the close button; neither runs
    // the OK action.
    for (const view each : {view(this), view(this, "frame/close")}) each.on_click([this] { hide(); });
}

void ui_double_select::update() {
    // Hiding does not reset dyna. It stays true until one of the plain show() forms clears it, so
    // whatever the two functions refer to must live that long.
    if (dyna) show_text(title(), des());
}

void ui_double_select::show(const std::string& text, const callback& ok, const std::string& ok_button,
                            const std::string& close_button) {
    dyna = false;
    show_text("", text);
    // Has to follow show_text(), which switches the line on. Without a title there is nothing for
    // it to separate.
    view(this, "frame/line").hide();
    show_button_text(ok_button, close_button);
    add_ok(ok);
    view(this).show();
}

button& ui_double_select::show(const std::string& value) {
    dyna = false;
    view(this, "frame/des").text(value);
    button& ok = at<button>("frame/ok");
    // Uses the same event and key as add_ok(), but only hides. The caller adds its own listener to
    // the button that is returned.
    ok.m_on_click.set(this, [this] { view(this).hide(); });
    view(this).show();
    return ok;
}

// Does not touch the buttons, so the caller sets them with show_button_text() or
// show_button_num(). The texts are written once here so that the dialog does not open with old
// ones.
void ui_double_select::show_live(live_text live_title, live_text live_des, const callback& ok) {
    title = std::move(live_title);
    des = std::move(live_des);
    dyna = true;
    add_ok(ok);
    show_text(title(), des());
    view(this).show();
}

void ui_double_select::show_text(const std::string& title_text, const std::string& text) {
    view(this, "frame/line").show();
    view(this, "frame/title").text(title_text);
    view(this, "frame/des").text(text);
}

// The caption and the price share the OK button. This and show_button_num() each show one and hide
// the other, so the last call wins.
void ui_double_select::show_button_text(const std::string& ok, const std::string& close) {
    view(this, "frame/ok/text").text(ok_text(ok)).show();
    view(this, "frame/ok/num").hide();
    show_close_text(close);
}

void ui_double_select::show_button_num(const item& citem, const std::string& close) {
    view(this, "frame/ok/text").hide();
    view(this, "frame/ok/num")
        .text(citem.m_num)
        .price_ink(citem.id(), citem.m_num)
        .show()["icon"]
        .picture(citem.get_icon());
    show_close_text(close);
}

void ui_double_select::show_close_text(const std::string& close) {
    view(this, "frame/close/text").text(close.empty() ? tr("t_back_button_01") : close);
}

// The dialog is hidden before ok runs, so that ok may open this same dialog for a next question;
// hiding it afterwards would close that one. ok is called without a test and must hold a function.
// It is captured by copy, as the click comes after the caller has returned.
void ui_double_select::add_ok(const callback& ok) {
    at<button>("frame/ok").m_on_click.set(this, [this, ok] {
        view(this).hide();
        ok();
        game().play_sound(ui_sound::k_click);
    });
}

void ui_double_select::hide() {
    view(this).hide();
    game().play_sound(ui_sound::k_click);
}

void ui_buy_food::on_first_enable() {
    for (const view each : {view(this), view(this, "frame/cancel")}) {
        each.on_click([this] {
            view(this).hide();
            game().play_sound(ui_sound::k_purchase);
        });
    }
}

void ui_buy_food::show(const std::string& title, const std::string& des, const item_list& goods, const item& price,
                       const std::function<bool()>& pay, const callback& ok) {
    const view frame = view(this).show()["frame"];
    // An empty title hides both the title and the line below it.
    frame["title"].text(title).show(!title.empty());
    frame["des"].text(des);
    frame["line"].show(!title.empty());
    frame["ok/diamond"].picture(price.get_icon());
    frame["ok/price"].text(price.m_num).price_ink(price.id(), price.m_num);
    // The shelf is emptied first, or the goods of the previous opening would still be on it.
    // Without goods it is hidden.
    const view shelf = frame["item_root"].clear().show(!goods.empty());
    for (const item_ptr& each : goods) shelf.add_item(each);
    // When pay answers false the dialog stays open and ok does not run. Here ok may be empty. The
    // sound plays in both cases.
    frame["ok"].on_click([this, pay, ok] {
        if (pay()) {
            if (ok) ok();
            view(this).hide();
        }
        game().play_sound(ui_sound::k_purchase);
    });
}

void ui_accelerate::on_first_enable() {
    view(this, "close").on_click([this] { close(); });
    // This button stands in the ad button's place while the ad is not ready yet, and only refuses
    // the click.
    view(this, "frame/button_root/no").on_click([] {
        refuse("100188");
        game().play_sound(ui_sound::k_button);
    });
}

void ui_accelerate::show(const std::string& title, const std::string& des, date_time ad_time, int remaining_times,
                         const callback& Ad, const item& exchange, const std::function<bool()>& check,
                         const callback& ok) {
    const view frame = view(this).show()["frame"];
    frame["title"].text(title);
    frame["des"].text(des);
    frame["count"].text(config().get_t_language("t_energy_desc_01", remaining_times));

    const view pay = frame["button_root/ok"];
    // An amount of 50 shows the icon and the price; 0 or less hides both and shows the "free" node
    // instead.
    const bool costs = exchange.m_num > 0;
    pay["diamond"].picture(exchange.get_icon()).show(costs);
    pay["price"].text(exchange.m_num).price_ink(exchange.id(), costs ? exchange.m_num : 0).show(costs);
    pay["free"].show(!costs);
    pay.on_click([this, check, ok] {
        // A failed check leaves the dialog open, so the player can still choose the ad.
        if (!check()) return;
        ok();
        close();
    });
    // Despite its name, this node is the ad button. count_down() decides when it is visible.
    frame["button_root/cancel"].on_click([this, Ad] {
        Ad();
        close();
    });

    // Set before the countdown starts, because count_down() reads it.
    reset_time = ad_time;
    count_down_while_shown(*this, [this] { count_down(); });
}

void ui_accelerate::count_down() {
    const time_span wait = reset_time - game().now();
    // Ready from the very moment reset_time is reached, when the wait is zero. One of the two
    // buttons is shown at a time. The text takes seconds, so a wait of 90000 ms is passed on as
    // 90.
    const bool ready = wait <= time_span();
    view(this, "frame/button_root/cancel").show(ready);
    view(this, "frame/button_root/no").show(!ready);
    view(this, "frame/time")
        .show(!ready)
        .text(config().get_t_language("t_localization_261", hours_minutes_seconds(wait.total_milliseconds() / 1000)));
}

void ui_accelerate::close() {
    view(this).hide();
    game().play_sound(ui_sound::k_button);
}

void ui_notice::Init(const std::string& title, const std::string& des, callback action,
                     const std::string& button_text) {
    const view frame = view(this).show()["frame"];
    frame["title"].text(title);
    frame["des"].text(des);
    // The click does nothing but run the action; there is no hide here.
    frame["ok"].text(ok_text(button_text)).on_click(std::move(action));
}

}  // namespace dw
