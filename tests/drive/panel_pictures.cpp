#include "drive/panel_pictures.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr std::array<std::pair<const char*, ivec2>, 2> k_shapes{{{"", {1280, 720}}, {"_wide", {1680, 720}}}};
constexpr double k_settling_seconds = 0.9;
constexpr int k_first_chapter = 2;
constexpr int k_samples_of_each_type = 6;

/// A word shaped as the named keys of the language tables are: "t_localization_164", "smith_title".
bool is_named_key_shape(std::string_view word) {
    if (word.empty() || word.front() < 'a' || word.front() > 'z' || word.find('_') == std::string_view::npos)
        return false;
    if (word.back() == '_' || word.find("__") != std::string_view::npos) return false;
    return std::ranges::all_of(word,
                               [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

/// The shapes of the keys that the language tables hold, so that a key which is in no table, such as a misspelt one,
/// is still seen: named keys, and numbers of the length and first digits of the numbered keys.
struct key_shapes {
    key_shapes() {
        for (const s_t_language& each : config().m_languages_s) {
            const std::string& key = each.id;
            if (key.size() > 4 && std::ranges::all_of(key, [](char c) { return c >= '0' && c <= '9'; }))
                m_numbered.insert(key.substr(0, 4) + std::to_string(key.size()));
        }
    }

    bool matches(std::string_view word) const {
        const bool numbered = word.size() > 4 && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
        if (numbered) return m_numbered.contains(std::string(word.substr(0, 4)) + std::to_string(word.size()));
        return is_named_key_shape(word);
    }

    std::set<std::string> m_numbered;
};

/// The text shows a key: it is one of the tables' keys, or one of its words is shaped as their keys are.
bool is_raw_key(const std::string& text) {
    static const key_shapes k_shapes;
    if (text.find("{0") != std::string::npos) return true;
    if (config().m_languages_s.contains(text) && tr(text) != text) return true;
    // Words end at spaces, the no-break spaces of the translated texts among them, and at the marks beside a key.
    std::string words = text;
    for (std::size_t nbsp = words.find("\xC2\xA0"); nbsp != std::string::npos; nbsp = words.find("\xC2\xA0", nbsp))
        words.replace(nbsp, 2, " ");
    for (std::size_t at = 0; at < words.size();) {
        const std::size_t end = std::min(words.find_first_of(" \n:()[],.!?%+/", at), words.size());
        if (k_shapes.matches(std::string_view(words).substr(at, end - at))) return true;
        at = end + 1;
    }
    return false;
}

bool is_clipped_on_purpose(const node& target) {
    for (ref<node> above = target.parent(); above; above = above->parent()) {
        const rect* box = rect::of(*above);
        if (box && (box->m_clip != rect::e_clip::none || above->name() == "prg_root" ||
                    above->name() == "hero_prg_root" || above->name() == "damage_text"))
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

/// Each picture has a game of its own, so that none depends on what another did. Answers what is wrong with it.
std::vector<std::string> take_picture(const launch_options& options, const std::filesystem::path& file, bool in_dungeon,
                                      const std::function<void(driver&)>& open) {
    std::vector<std::string> faults;
    try {
        driver game(options);
        game.enter_camp();
        stock_profile();
        if (in_dungeon) game.enter_map(k_first_chapter);
        game.step();
        open(game);
        game.wait(k_settling_seconds);
        for (const auto& [suffix, size] : k_shapes) {
            use<display>().resize(size);
            game.wait(2 * driver::k_step);
            use<display>().save_screenshot(file.string() + suffix + ".png");
            std::ranges::move(find_bad_texts(), std::back_inserter(faults));
        }
        game.check_errors();
    } catch (const fault& error) {
        faults.emplace_back(error.what());
    }
    return faults;
}

void take_all(const launch_options& options, const scenario_line& words) {
    const std::filesystem::path folder = words.word(0);
    const std::string filter = words.m_words.size() > 1 ? words.word(1) : "";
    std::filesystem::create_directories(folder);
    int faults = 0;
    for (const bool in_dungeon : {false, true}) {
        for (const auto& [name, open] : in_dungeon ? dungeon_picture::all() : camp_picture::all()) {
            if (name.find(filter) == std::string::npos) continue;
            for (const std::string& line : take_picture(options, folder / name, in_dungeon, open)) {
                fmt::print("{}: {}\n", name, line);
                ++faults;
            }
        }
    }
    if (faults > 0) fail("{} faults in the panels", faults);
}

const driver_verb k_panels("panels", take_all);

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
