// The crossroads, and the two plain lists that it leads to.

#include "panels/shop/adventure/ui_challenge.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/controls/scroll.h"

namespace dw {
namespace {

int collection_games_left() { return vip_row().m_collection - profile().m_collect_count; }

}  // namespace

/// Four ways out of the camp; the lock of each but the first is the row of `t_unlock` with its number.
class ui_entrance : public component {
public:
    static constexpr int k_entries = 4;

    void methods(method_list& m) override {
        m("open_main_chapter", this, &ui_entrance::open_main_chapter);
        m("open_challenge", this, &ui_entrance::open_challenge);
        m("open_unlimited", this, &ui_entrance::open_unlimited);
        m("open_guard", this, &ui_entrance::open_guard);
    }

    void on_first_enable() override {
        view(this, "close").on_click(with_sound(ui_sound::k_click, [] { ui().hide(); }));
    }

    void on_enable() override {
        for (int index = 0; index < k_entries; ++index) {
            std::string tip;
            const bool open = index == 0 || need(config().get_t_unlock(index), "an entrance's lock").is_unlock(tip);
            const view entry = view(this, "frame")[index];
            entry["unlock"].show(open);
            entry["lock"].show(!open).on_click([tip] { game().show_tip(tip); });
        }
        game().play_sound(ui_sound::k_click);
        view(this, "frame/0/unlock/progress").text(tr_with("t_localization_188", profile().m_main_chapter_id));
        count_down_while_shown(*this, [this] { countdown_collect(); });
    }

private:
    void countdown_collect() {
        const int blocks = collection_games_left() * config().get_const_int("Number_of_knocking_blocks");
        view(this, "frame/2/unlock/progress")
            .text(collection_games_left() > 0 ? tr_with("t_localization_191", blocks)
                                              : tr_with("t_localization_192", game().m_resetday_countdown()));
    }

    void open_main_chapter() {
        ui().show("ui_main_chapter_gui");
        game().play_sound(ui_sound::k_click);
    }

    void open_challenge() { ui().show("ui_chapter_gui"); }

    void open_unlimited() {
        collection_games_left() > 0 ? ui().show("ui_collection") : refuse("100172");
        game().play_sound(ui_sound::k_click);
    }

    /// The fourth trail leads nowhere, and its lock says so.
    void open_guard() {}
};
DW_COMPONENT(ui_entrance);

/// The main chapters reached so far, the latest first; a click goes straight there.
class ui_main_chapter_gui : public component {
public:
    void fields(field_list& f) override { f("sub", m_sub); }

    void on_first_enable() override {
        view(this, "close").on_click(with_sound(ui_sound::k_click, [] { ui().hide(); }));
    }

    void on_enable() override {
        const view list = view(this, "frame/maps/root").clear();
        for (int id = profile().m_main_chapter_id + 1; id >= k_first_dungeon_chapter; --id) {
            const s_t_main_chapter* chapter = config().get_t_main_chapter(id);
            if (!chapter) continue;
            const view row = list.add_row(m_sub).on_click([chapter] { ask_to_travel(*chapter); });
            row->set_name(std::to_string(id));
            row["chapter"].text(chapter->m_name);
            row["icon"].picture(chapter->m_icon());
        }
        at<scroll>("frame/maps").scroll_to_top();
    }

private:
    static void ask_to_travel(const s_t_main_chapter& chapter) {
        constexpr int k_food_for_the_road = 0;
        if (profile().m_dungeons_id == chapter.m_id) return refuse("100177");
        if (!profile().has_res(e_res_slot_food, k_food_for_the_road)) return refuse("100163");
        ui().show_confirm_normal(tr("t_localization_167"), tr("t_localization_183"), [&chapter] {
            profile().sub_res(e_res_slot_food, k_food_for_the_road);
            ui_challenge::enter(chapter);
            ui().hide();
        });
    }

    ref<node> m_sub;
};
DW_COMPONENT(ui_main_chapter_gui);

/// Tells what challenges are. All that it does is bound in its template.
class ui_chapter_gui : public component {};
DW_COMPONENT(ui_chapter_gui);

/// The card on that panel.
class ui_chapter : public component {};

DW_COMPONENT(ui_chapter);

}  // namespace dw
