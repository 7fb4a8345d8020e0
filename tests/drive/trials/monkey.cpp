// `monkey SECONDS [late]`: random clicks, drags, keys, clock jumps and restarts, while watching what must always hold.
// It favours buttons it has pressed least, sets out for the map it has seen least when it idles at the camp, and heads
// home when it has stayed long in a dungeon, so that a long run covers every map and panel; it prints what it covered.
// One journey in three, when time is left for it, it plays as the campaign's bot does, reading every stela on the way;
// every other such journey does the camp's rounds first and takes the chapter that the player is up to: the win panel,
// the pedlar's cards and the features that chapters unlock lie at the end of fights that random keys never finish. It
// also starts over on the other store now and then and fills in the identity form that it asks for, as the seven-day
// bonus is offered on that store only.

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "core/data/game_data.h"
#include "core/data/map_records.h"
#include "core/game.h"
#include "core/sys.h"
#include "drive/campaign/delver.h"
#include "drive/campaign/housekeeper.h"
#include "drive/extensions.h"
#include "platform/assets/assets.h"
#include "platform/formats/text.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/player.h"
#include "units/combat/unit_data.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr double k_longest_dead_end = 30;
constexpr double k_longest_mask = 30;  ///< The input mask and the black screen only ever cover an animation.
constexpr size_t k_remembered_moves = 25;
constexpr double k_longest_idle_at_home = 45;  ///< then it sets out
constexpr double k_longest_stay_away = 150;    ///< then it heads home
constexpr int k_button_draws = 6;              ///< of which the least pressed is clicked
constexpr int k_earnest_visits = 3;            ///< one journey in so many is played in earnest
constexpr double k_longest_earnest = 450;      ///< game seconds of a visit in earnest
constexpr double k_time_for_earnest = 600;     ///< that are left in the run, for a visit in earnest to begin
constexpr int k_store_changes = 3;             ///< one restart in so many changes the store
constexpr std::array k_walking_keys{e_key::w, e_key::a, e_key::s, e_key::d};
constexpr std::array k_other_keys{e_key::digit_1, e_key::digit_2, e_key::digit_3, e_key::digit_4,
                                  e_key::digit_5, e_key::space,   e_key::e,       e_key::f,
                                  e_key::c,       e_key::r,       e_key::l,       e_key::h,
                                  e_key::b,       e_key::escape,  e_key::enter,   e_key::backspace};
constexpr std::array k_words{"Ada", "13800138000", "123456", "灯", "<color=", "{0}", " "};

/// The panels that no road of the game opens. Each is named with why.
const std::map<std::string, std::string> k_no_road = {
    {"ui_handbook", "opened only by a button that a scene binds for trying it out; the bag shows it as a page"},
    {"ui_notice", "nothing opens the one-button notice"},
    {"ui_stone_ex", "the HUD keeps its button hidden"},
};

/// The buttons that a click reaches; the panels on screen join `panels`.
std::vector<node*> reachable_buttons(std::set<std::string>& panels) {
    widget_system& widgets = use<widget_system>();
    std::vector<node*> found;
    const auto search = [&](const auto& self, node& here) -> void {
        if (!here.is_active() || here.is_doomed()) return;
        // The sets on which the panels photograph their models are seen through those panels.
        if (here.name() == "ui_3dshow" &&
            std::ranges::any_of(here.raw_children(), [](const auto& set) { return set->is_active(); })) {
            panels.insert(here.name());
        }
        const bool button_here = here.get<button>() != nullptr;
        if ((button_here || here.name().starts_with("ui_")) && widgets.is_shown(here)) {
            if (here.name().starts_with("ui_")) panels.insert(here.name());
            if (button_here && widgets.is_reachable(here)) found.push_back(&here);
        }
        for (const auto& child : here.raw_children()) self(self, *child);
    };
    search(search, engine::current().root());
    return found;
}

/// Every panel that the content has.
std::set<std::string> all_panels() {
    std::set<std::string> names;
    for (const std::string& path : use<assets>().list("ui/ui_")) {
        const std::string name =
            path.substr(3, path.find('.') == std::string::npos ? std::string::npos : path.find('.') - 3);
        if (name.find('/') == std::string::npos) names.insert(name);
    }
    return names;
}

/// The maps that a journey may lead to: every chapter with a boss and every challenge.
std::vector<const s_t_map*> destinations() {
    std::vector<const s_t_map*> maps;
    for (const s_t_main_chapter& chapter : config().m_main_chapter) {
        if (!chapter.m_boss.empty() && chapter.m_boss.front() != 0) maps.push_back(&chapter);
    }
    for (const s_t_chapter& challenge : config().m_chapter) maps.push_back(&challenge);
    return maps;
}

std::string kind_of(const s_t_map& map, bool town) {
    if (town) return "camp";
    if (map.is_challenge()) return "challenge";
    return "chapter";
}

/// Every item that lies in the world and has not been claimed yet.
std::vector<const item*> items_on_the_ground() {
    std::vector<const item*> found;
    const auto search = [&](const auto& self, node& here) -> void {
        if (here.is_doomed()) return;
        if (const ref<item_drop> drop = here.get<item_drop>(); drop && drop->m_item && !drop->m_player) {
            found.push_back(drop->m_item.get());
        }
        for (const auto& child : here.raw_children()) self(self, *child);
    };
    search(search, engine::current().root());
    return found;
}

void check_belongings() {
    if (!sys::_instance || !profile().m_unit) return;
    for (size_t slot = 0; slot < profile().m_res.size(); ++slot) {
        if (profile().m_res[slot] < 0) fail("resource {} is negative", slot);
    }
    std::set<const item*> seen;
    const auto hold = [&](const item* each, std::string_view where) {
        if (!each) return;
        if (each->m_num <= 0) fail("a stack of item {} holds {} in the {}", each->id(), each->m_num, where);
        if (!seen.insert(each).second) fail("an item {} is in two places, one of them the {}", each->id(), where);
    };
    for (const item_ptr& each : profile().hero().m_items) hold(each.get(), "bag");
    for (const item_ptr& each : profile().m_warehouse) hold(each.get(), "warehouse");
    for (const auto& [each, until] : profile().m_temp_warehouse) hold(each.get(), "overflow warehouse");
    for (const item* each : items_on_the_ground()) hold(each, "world");
}

class monkey {
public:
    explicit monkey(const launch_options& options) : m_game(options), m_dice(options.m_seed) {}

    /// A hero who has cleared the campaign and owns a little of everything.
    void grow_up() {
        m_game.play("camp\n post test_add_main,7\n post test_levelup,25\n stories on");
        for (const int slot :
             {e_res_slot_gold, e_res_slot_iron, e_res_slot_diamond, e_res_slot_skill, e_res_slot_essence}) {
            profile().add_res(slot, slot == e_res_slot_skill ? 20 : 50'000);
        }
        for (const s_t_first_unlock& row : config().m_first_unlock) add_once(profile().m_first_unlock, row.m_id);
        for (const s_t_item& row : config().m_items) {
            if (!one_in(4) || !profile().need_bag_space(*create_item(row.m_id)) || profile().is_bag_full(4)) continue;
            profile().add_item(create_item(row.m_id, std::clamp(row.m_stack, 1, 10)), false, false);
        }
        profile().save();
    }

    void play(double seconds) {
        try {
            while (m_game.seconds_played() < seconds) {
                m_time_left = seconds - m_game.seconds_played();
                move();
                if (engine::current().wants_quit()) restart();
                check_belongings();
                check_masks();
                count_maps();
                m_game.check_errors();
            }
        } catch (const std::exception&) {
            for (const std::string& each : m_moves) fmt::print(stderr, "  {}\n", each);
            fmt::print(stderr, "{}", m_game.describe_screen());
            throw;
        }
    }

    std::string tally() const {
        const auto ended = [this](delver::outcome end) { return m_earnest.contains(end) ? m_earnest.at(end) : 0; };
        return fmt::format("{} maps entered, {} different; in earnest {} won, {} lost, {} given up", m_map_entries,
                           m_maps.size(), ended(delver::outcome::won), ended(delver::outcome::lost),
                           ended(delver::outcome::gave_up));
    }

    /// What it reached, and what it never did.
    std::string coverage() const {
        std::vector<std::string> maps;
        std::vector<std::string> missed_maps;
        std::set<std::string> kinds;
        std::set<std::string> all_kinds = {"camp"};
        for (const s_t_map* map : destinations()) all_kinds.insert(kind_of(*map, false));
        for (const auto& [id, visit] : m_maps) {
            maps.push_back(fmt::format("{} {}", visit.m_name, visit.m_entries));
            kinds.insert(visit.m_kind);
        }
        for (const s_t_map* map : destinations()) {
            if (!m_maps.contains(map->m_id)) missed_maps.push_back(map->m_map_id);
        }
        std::vector<std::string> missed_kinds;
        std::ranges::set_difference(all_kinds, kinds, std::back_inserter(missed_kinds));
        std::vector<std::string> missed_panels;
        std::vector<std::string> roadless;
        for (const std::string& name : all_panels()) {
            if (m_panels.contains(name)) continue;
            if (k_no_road.contains(name)) {
                roadless.push_back(fmt::format("{} ({})", name, k_no_road.at(name)));
            } else {
                missed_panels.push_back(name);
            }
        }
        return fmt::format(
            "kinds of map: {} of {} ({}){}\n"
            "maps: {} different, {} entries ({}){}\n"
            "panels: {} of {}{}\n"
            "panels with no road: {}\n",
            kinds.size(), all_kinds.size(), join(std::vector(kinds.begin(), kinds.end()), ", "), missing(missed_kinds),
            m_maps.size(), m_map_entries, join(maps, ", "), missing(missed_maps),
            all_panels().size() - missed_panels.size() - roadless.size(), all_panels().size() - roadless.size(),
            missing(missed_panels), roadless.empty() ? "none" : join(roadless, "; "));
    }

private:
    struct visit {
        std::string m_name;
        std::string m_kind;
        int m_entries = 0;
    };

    static std::string missing(const std::vector<std::string>& names) {
        return names.empty() ? "" : fmt::format("; never: {}", join(names, ", "));
    }

    bool one_in(int chances) { return m_dice.between(0, chances) == 0; }

    template <class List>
    auto pick(const List& list) {
        return list[m_dice.between(0, static_cast<int>(list.size()))];
    }

    vec2 any_point() {
        return vec2(use<display>().size()) * vec2{m_dice.between(0.0F, 1.0F), m_dice.between(0.0F, 1.0F)};
    }

    void note(const std::string& what) {
        m_moves.push_back(fmt::format("{:.1f} s: {}", m_game.seconds_played(), what));
        if (m_moves.size() > k_remembered_moves) m_moves.pop_front();
    }

    void restart() {
        if (one_in(k_store_changes)) {
            e_platform& store = m_game.options().m_platform;
            store = store == e_platform::TapTap ? e_platform::Google : e_platform::TapTap;
            note(store == e_platform::TapTap ? "restart on TapTap" : "restart on Google");
        } else {
            note("restart");
        }
        m_game.restart();
        m_last_way_out = m_game.seconds_played();
        m_masks_since.clear();
    }

    /// Which maps it reached, so that a run that never left the camp shows.
    void count_maps() {
        const s_t_map* map = sys::_instance && game().m_scene_tile ? game().m_scene_tile->m_t_map : nullptr;
        if (map == m_map) return;
        m_map = map;
        m_arrived = m_game.seconds_played();
        if (!map) return;
        ++m_map_entries;
        visit& seen = m_maps[map->m_id];
        seen.m_name = map->m_map_id;
        seen.m_kind = kind_of(*map, profile().m_at_home);
        ++seen.m_entries;
    }

    /// Idling at the camp, it sets out for the map it has entered least, as `map ID` does; long away, it takes the way
    /// home.
    bool travel() {
        const double stay = m_game.seconds_played() - m_arrived;
        if (!m_map || !sys::_instance || !profile().m_unit) return false;
        if (profile().m_at_home) {
            if (stay < k_longest_idle_at_home) return false;
            if (!m_game.can_click("ui_camp/entrance")) {
                note("key escape, to get out of the panels");
                m_game.hold(e_key::escape, 0);
                return true;
            }
            const s_t_map* least = nullptr;
            for (const s_t_map* each : destinations()) {
                const auto entries = [&](const s_t_map* map) {
                    return m_maps.contains(map->m_id) ? m_maps.at(map->m_id).m_entries : 0;
                };
                // Locks are passed over: the monkey may have started over as a new guest on its way.
                if (!least || entries(each) < entries(least)) least = each;
            }
            if (!least) return false;
            const bool in_earnest = ++m_journeys % k_earnest_visits == 0 && m_time_left > k_time_for_earnest;
            // Every other journey in earnest takes the chapter that the player is up to, the rest the map seen least.
            if (in_earnest && m_journeys % (2 * k_earnest_visits) == 0) return set_out_in_earnest();
            note(fmt::format("set out for {}{}", least->m_map_id, in_earnest ? ", in earnest" : ""));
            m_game.enter_map(least->m_id);
            if (in_earnest) play_in_earnest();
            return true;
        }
        if (stay < k_longest_stay_away) return false;
        for (const char* way : {"ui_win/button_root/continue", "ui_defeated/button_root/continue",
                                "ui_double_select/frame/ok", "main_gui/0/go_home"}) {
            if (!m_game.can_click(way)) continue;
            note(fmt::format("head home: {}", way));
            m_game.click(way);
            return true;
        }
        return false;
    }

    /// After the camp's rounds it takes the way that the chapter list offers, to the chapter that it is up to.
    bool set_out_in_earnest() {
        note("set out in earnest");
        housekeeper camp(m_game);
        camp.do_the_rounds();
        for (const char* step :
             {"ui_camp/entrance", "ways/entrance", "ui_main_chapter/go", "ui_challenge/frame/button"}) {
            if (m_game.can_click(step)) m_game.click(step);
            m_game.wait(1);
        }
        if (profile().m_at_home) return true;
        m_game.wait_for_loading();
        play_in_earnest();
        return true;
    }

    /// The visit is played through as a fair player would, who also reads every stela on the way.
    void play_in_earnest() {
        delver visit(m_game);
        visit.m_reads_stelae = true;
        visit.m_longest_visit = k_longest_earnest;
        visit.m_on_tick = [this] {
            reachable_buttons(m_panels);
            count_maps();
        };
        // Anything that takes the hero home, such as a lamp gone dark, ends the visit.
        const delver::outcome end = visit.play("ui_camp/entrance");
        ++m_earnest[end];
        m_last_way_out = m_game.seconds_played();
        m_masks_since.clear();
        note(end == delver::outcome::won ? "won" : end == delver::outcome::lost ? "lost" : "gave up");
    }

    /// Of a few buttons drawn at random, the one pressed least.
    node& fresh_button(const std::vector<node*>& buttons) {
        node* chosen = pick(buttons);
        for (int draw = 1; draw < k_button_draws; ++draw) {
            node* other = pick(buttons);
            if (m_presses[other->path()] < m_presses[chosen->path()]) chosen = other;
        }
        ++m_presses[chosen->path()];
        return *chosen;
    }

    /// A mask or a black screen that stays up takes the game away, even when a dialog above it still offers a button.
    void check_masks() {
        for (const std::string_view mask : {"mask_enabled", "mask_black"}) {
            if (!m_game.find_shown(mask)) {
                m_masks_since.erase(std::string(mask));
                continue;
            }
            const double since = m_masks_since.try_emplace(std::string(mask), m_game.seconds_played()).first->second;
            if (m_game.seconds_played() - since > k_longest_mask) fail("{} has been up for a long time", mask);
        }
    }

    /// The identity form of one store, filled in as an adult would, now and then.
    bool answer_identity_form() {
        if (!m_game.can_click("identity_form/submit") || !one_in(5)) return false;
        note("fill in the identity form");
        for (const auto& [field, text] : {std::pair{"identity_form/name/InputField", "Ada"},
                                          {"identity_form/ID/InputField", "110101199003071234"}}) {
            if (!m_game.can_click(field)) return false;
            m_game.click(field);
            m_game.type(text);
        }
        m_game.click("identity_form/submit");
        return true;
    }

    void move() {
        const std::vector<node*> buttons = reachable_buttons(m_panels);
        if (one_in(10) && travel()) return;
        if (answer_identity_form()) return;
        if (!buttons.empty()) m_last_way_out = m_game.seconds_played();
        if (m_game.seconds_played() - m_last_way_out > k_longest_dead_end)
            fail("nothing has taken a click for a long time");

        const int roll = m_dice.between(0, 1000);
        if (roll < 2) return restart();
        if (roll < 6) {
            note("the clock jumps");
            m_game.advance_clock(std::pow(10.0F, m_dice.between(2.0F, 6.6F)));
        } else if (roll < 30) {
            note("type");
            m_game.type(pick(k_words));
        } else if (roll < 80) {
            note("drag");
            const vec2 from = buttons.empty() ? any_point() : use<widget_system>().window_box(*pick(buttons)).centre();
            m_game.drag(from, any_point());
        } else if (roll < 130 || buttons.empty()) {
            note("click anywhere");
            m_game.click_at(any_point());
        } else if (roll < 190) {
            const e_key key = pick(k_other_keys);
            note(fmt::format("key {}", static_cast<int>(key)));
            m_game.hold(key, 0);
        } else if (roll < 330) {
            note("walk");
            m_game.hold(pick(k_walking_keys), m_dice.between(0.1F, 1.5F));
            m_game.hold(e_key::space, 0);
        } else {
            const node& target = fresh_button(buttons);
            note("click " + target.path());
            m_game.click(target);
        }
        // Mostly in a hurry, which is when things break.
        if (one_in(3)) m_game.wait(m_dice.between(0.0F, 1.2F));
    }

    driver m_game;
    random_source m_dice;
    std::deque<std::string> m_moves;
    double m_last_way_out = 0;
    std::map<std::string, double> m_masks_since;
    const s_t_map* m_map = nullptr;
    double m_arrived = 0;
    int m_map_entries = 0;
    std::map<int, visit> m_maps;
    std::set<std::string> m_panels;
    std::map<std::string, int> m_presses;
    int m_journeys = 0;
    std::map<delver::outcome, int> m_earnest;
    double m_time_left = 0;
};

const driver_verb k_monkey("monkey", [](const launch_options& options, const scenario_line& words) {
    monkey player(options);
    if (words.rest(1) == "late") player.grow_up();
    player.play(words.number(0));
    fmt::print("the monkey played {} seconds and broke nothing ({})\n{}", words.word(0), player.tally(),
               player.coverage());
});

}  // namespace
}  // namespace dw
