#include "drive/panel_pictures.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

constexpr std::array<std::pair<const char*, ivec2>, 2> k_shapes{{{"", {1280, 720}}, {"_wide", {1680, 720}}}};
constexpr double k_settling_seconds = 0.9;
constexpr int k_first_chapter = 2;
constexpr int k_samples_of_each_type = 6;

bool is_raw_key(const std::string& text) {
    const bool numeric_key = text.size() == 6 && text.starts_with("1003") && parse_int(text);
    return numeric_key || (text.starts_with("t_") && text.find(' ') == std::string::npos) ||
           text.find("{0") != std::string::npos;
}

bool is_clipped_on_purpose(const node& target) {
    for (ref<node> above = target.parent(); above; above = above->parent()) {
        const rect* box = rect::of(*above);
        if (box && (box->m_clip != rect::e_clip::none || above->name() == "prg_root" || above->name() == "damage_text"))
            return true;
    }
    return false;
}

void stock_profile() {
    for (const int slot : {e_res_slot_gold, e_res_slot_iron, e_res_slot_diamond, e_res_slot_essence})
        profile().add_res(slot, 12480);
    std::map<e_item_type, int> given;
    for (const s_t_item& row : config().m_items) {
        const bool kept = row.m_type == e_item_usable || row.m_type == e_item_equip || row.m_type == e_item_material ||
                          row.m_type == e_item_oil || row.m_type == e_item_key;
        if (kept && ++given[row.m_type] <= k_samples_of_each_type)
            profile().add_item(create_item(row.m_id, std::clamp(row.m_stack, 1, 7)), false, false);
    }
}

void back_to_hud() {
    ui().clear_all();
    ui().set_mask(false);
    for (const char* fixed : {"ui_win", "ui_get_tip", "ui_point", "ui_quit_game", "ui_net_error", "decompose_root",
                              "main_gui/debuff_panel"}) {
        if (const ref<node> found = ui().find(fixed)) found->set_active(false);
    }
    for (const char* rows : {"ui_tips/root", "ui_attr_change/root"}) {
        for (node* row : ui().find(rows)->children()) row->set_active(false);
    }
    ui().show_main_gui();
    pause_play(false);
}

class photographer {
public:
    photographer(const launch_options& options, const scenario_line& words)
        : m_game(options), m_folder(words.word(0)), m_filter(words.m_words.size() > 1 ? words.word(1) : "") {
        std::filesystem::create_directories(m_folder);
    }

    void take_all() {
        m_game.enter_camp();
        stock_profile();
        for (const auto& [name, open] : camp_picture::all()) take(name, open);
        back_to_hud();
        m_game.enter_map(k_first_chapter);
        for (const auto& [name, open] : dungeon_picture::all()) take(name, open);
        if (m_faults > 0) fail("{} faults in the panels", m_faults);
    }

private:
    void take(const std::string& name, const std::function<void(driver&)>& open) {
        if (name.find(m_filter) == std::string::npos) return;
        try {
            back_to_hud();
            m_game.step();
            open(m_game);
            m_game.wait(k_settling_seconds);
            for (const auto& [suffix, size] : k_shapes | std::views::reverse) {
                use<display>().resize(size);
                m_game.wait(2 * driver::k_step);
                use<display>().save_screenshot(m_folder / (name + suffix + ".png"));
                for (const std::string& line : find_bad_texts()) complain(name + suffix, line);
            }
            m_game.check_errors();
        } catch (const fault& error) {
            complain(name, error.what());
        }
    }

    void complain(std::string_view name, std::string_view what) {
        fmt::print("{}: {}\n", name, what);
        ++m_faults;
    }

    driver m_game;
    std::filesystem::path m_folder;
    std::string m_filter;
    int m_faults = 0;
};

const driver_verb k_panels("panels", [](const launch_options& options, const scenario_line& words) {
    photographer(options, words).take_all();
});

}  // namespace

std::vector<std::string> find_bad_texts() {
    const widget_system& widgets = use<widget_system>();
    const area window = area{vec2(0), widgets.window_size()}.grown(1);
    std::vector<std::string> found;
    for (label* each : engine::current().root().get_all_below<label>()) {
        const node& owner = each->owner();
        if (!each->is_live() || each->text().empty() || !widgets.is_shown(owner)) continue;
        const char* problem = is_raw_key(each->shown_text()) ? "is a raw key"
                              : each->overflows()            ? "does not fit"
                              : !window.contains(widgets.window_box(owner).centre()) && !is_clipped_on_purpose(owner)
                                  ? "is off the screen"
                                  : nullptr;
        if (problem) found.push_back(fmt::format("\"{}\" {} ({})", each->shown_text(), problem, owner.path()));
    }
    return found;
}

}  // namespace dw
