// The proving ground: its brawl and its scenario commands.

#include "drive/arena.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/extensions.h"
#include "platform/base/random.h"
#include "platform/input/input.h"
#include "platform/scene/node_template.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "units/combat/skill.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "units/hero/unit_work.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

using line = const scenario_line&;

constexpr int k_allies[] = {40001001, 7001022, 40001002, 20006030, 7001032,  20001031, 7001042,  20002030,
                            40001007, 7001012, 20007030, 7001052,  40001003, 20012030, 40001004, 40001008};
// Both tables are used in turn and start over at their end, so an id that is listed twice joins
// twice as often.
constexpr int k_foes[] = {20001020, 20002020, 20003020, 20004020, 20006020, 20007021, 20008020, 20009021,
                          20011021, 20012021, 20013020, 20002021, 20005010, 20001020, 20003021, 20006020,
                          20010010, 20004020, 20011020, 20007020, 20014010, 40001020, 40001009, 40001005};

unit_survival_mode& the_run() { return need(hero_controller()->m_survival, "a run"); }

// The search ends in a failure and not in an empty result, so callers can use the row unchecked.
const s_t_exp_flop& card_row(int id) {
    for (const s_t_exp_flop& card : config().m_exp_flop) {
        if (card.m_id == id) return card;
    }
    fail("there is no card {}", id);
}

/// What "expect hero" and "until hero" can ask about.
double hero_figure(const std::string& name) {
    if (name == "x") return the_hero().position().x;
    if (name == "z") return the_hero().position().z;
    // In percent, as the "health" command takes it: 30 of 120 points is 25.
    if (name == "health") return 100 * ratio(profile().hero().get_hp(), profile().hero().get_att(e_max_hp));
    if (name == "run_level") return the_run().m_level;
    if (name == "coins") return the_run().m_coins();
    if (name == "traps") return the_run().m_trap_num;
    // A yes or no becomes 1 or 0, so a scenario writes "expect hero rock_ahead = 1".
    if (name == "rock_ahead") return is_rock(the_hero().owner().to_world(k_forward));
    if (name == "foes") {
        return static_cast<double>(
            std::ranges::count_if(game().units(), [](const unit* each) { return the_hero().is_enemy(*each, false); }));
    }
    fail("the hero has no figure \"{}\"", name);
}

// Expects a figure, a relation and a number, as in "foes < 3". The figure is read first, so an
// unknown name is reported before a bad relation.
bool hero_figure_holds(line words) {
    const double value = hero_figure(words.word(0));
    const std::string& relation = words.word(1);
    if (relation != "<" && relation != ">" && relation != "=")
        fail("the relation must be <, > or =, as in \"expect hero foes = 0\"");
    // "=" compares exactly, which suits counts and levels. A position is better asked for with <
    // or >.
    return relation == "<"   ? value < words.number(2)
           : relation == ">" ? value > words.number(2)
                             : value == words.number(2);
}

/// Holds the stick on the screen: "stick RIGHT UP SECONDS".
void hold_stick(driver& game, line words) {
    using kind = input_event::kind;
    const vec2 centre = game.centre_of("joystick");
    // The push is 40 units on the screen for each unit asked: "stick 1 0 2" holds the stick 40 to
    // the right of its centre for two seconds. The pointer must go down at the centre first, and
    // come up at the end, or the stick would stay held.
    const vec2 pushed = centre + vec2(words.number(0), words.number(1)) * 40.0F;
    use<input>().inject(input_event::pointer(kind::pointer_down, centre));
    use<input>().inject(input_event::pointer(kind::pointer_move, pushed));
    game.wait(words.number(2));
    use<input>().inject(input_event::pointer(kind::pointer_up, pushed));
    game.wait(0.2);
}

void drop_loot(driver&, line words) {
    game().m_item_manager->create_drop(the_hero().position() + k_right, create_item(to_int(words.number(0))), false);
}

/// "brawl SIZE SECONDS": the benchmarks' fight, to be looked at.
void play_brawl(driver& game, line words) {
    brawl fight(game, to_int(words.number(0)));
    // The end is reckoned in seconds played, not in real time, so a slow machine fights the same
    // number of frames.
    for (const double end = game.seconds_played() + words.number(1); game.seconds_played() < end;) fight.step();
}

// Words are counted from the first one after the command's name. Positions are offsets from the
// hero, x before z. "expect hero" looks once and fails at once, while "until hero" keeps asking
// until its limit of 60 runs out.
const scenario_command k_commands[] = {
    {"brawl", play_brawl},
    {"stick", hold_stick},
    {"loot", drop_loot},
    {"arena", [](driver& game, line) { enter_arena(game); }},
    {"spawn",
     [](driver&, line w) {
         spawn(to_int(w.number(0)), {w.number(1), 0, w.number(2)});
     }},
    {"spawn ally",
     [](driver&, line w) {
         spawn(to_int(w.number(0)), {w.number(1), 0, w.number(2)}, e_camp::Player);
     }},
    {"card", [](driver&, line w) { the_run().add_flop(card_row(to_int(w.number(0)))); }},
    {"wear",
     [](driver&, line w) {
         for (const std::string& part : w.m_words) the_hero().change_part(part);
     }},
    {"build", [](driver&, line w) { hero_controller()->build(create_item(to_int(w.number(0)))); }},
    {"health", [](driver&, line w) { profile().hero().recover_hp(static_cast<float>(w.number(0) / 100)); }},
    {"expect hero",
     [](driver&, line w) {
         if (!hero_figure_holds(w)) fail("it is {}", hero_figure(w.word(0)));
     }},
    {"until hero", [](driver& game, line w) { game.wait_until([&] { return hero_figure_holds(w); }, 60, "it"); }},
};

}  // namespace

void enter_arena(driver& game) {
    // The row is made here and not looked up in the tables. It is static, so a reference to it
    // stays valid after this call.
    static const s_t_main_chapter k_row = [] {
        s_t_main_chapter row;
        row.m_map_id = "proving_ground";
        row.m_music = "music/boss";
        row.m_boss = {0, 1};  // Nobody has this id, so no kill clears the map.
        return row;
    }();
    world().create_map(k_row, "0", "born");
    // Callers place actors around the hero as soon as this returns, so the map has to be there by
    // then.
    game.wait_for_loading();
}

unit& the_hero() { return *profile().m_unit; }

// The id must be one that create_unit knows, as it gives no actor for others. The place is set
// before the turn, since the direction to the hero depends on it.
unit& spawn(int id, vec3 from_hero, int camp) {
    unit& made = *game().create_unit(id);
    made.owner().set_position(the_hero().position() + from_hero);
    made.owner().look_at(the_hero().position());
    made.m_camp = camp;
    made.create_hp_prg();
    made.action("idle");
    return made;
}

// The places start empty and are filled by step. The centre is where the hero stands now, so the
// field stays put when the hero moves. The cards need a run in progress.
brawl::brawl(driver& game, int size) : m_game(game), m_centre(the_hero().position()), m_fighters(size) {
    for (const s_t_exp_flop& card : config().m_exp_flop) the_run().add_flop(card);
    instantiate("hazard/ember_vent", m_centre + vec3(4, 0, 0), k_no_rotation, effect_root());
    instantiate("hazard/healing_spring", m_centre, k_no_rotation, effect_root());
}

void brawl::reinforce(ref<unit>& place, int camp) {
    // Each camp counts its own recruits, and the camp is the index, so it must be 0 or 1.
    const size_t turn = m_recruits[camp]++;
    const int id = camp == e_camp::Enemy ? k_foes[turn % std::size(k_foes)] : k_allies[turn % std::size(k_allies)];
    // The radius grows with the root of the size, which keeps the crowd about equally dense: 60
    // fighters get 11.6, while 240 would get 23.2 and are held to 17, inside the hall.
    const float reach = std::min(17.0F, 1.5F * std::sqrt(static_cast<float>(m_fighters.size())));
    vec3 spot{};
    do {
        const vec2 offset = random_in_circle() * reach;
        spot = m_centre + vec3(offset.x, 0, offset.y);
    } while (!is_open_ground(spot));

    // spawn adds the hero's position to what it is given, so it is taken off here to land on the
    // spot itself.
    place = spawn(id, spot - the_hero().position(), camp);
    // The five kinds of brain go round in step with the ids. As 5 shares no factor with the 24
    // foes or the 16 allies, each id meets each brain in time, the foes after 120 turns.
    if (place->m_ai) place->m_ai->m_ai_type = static_cast<ai_type>(turn % 5);
    if (place->m_ai && place->m_ai->m_ai_type == ai_type::patrol) place->m_ai->m_paths = {spot, m_centre};
}

void brawl::step() {
    unit_data& hero = profile().hero();
    // Done before each frame, so damage cannot add up over frames and end the fight.
    hero.recover(1);
    // The lamp stays full, so that how long its oil lasts does not change how hard the hero hits.
    if (const auto& lamp = hero_controller()->m_light; lamp && lamp->m_brightness < unit_light::m_max_light)
        lamp->add_oil();
    game().m_game_pause = false;
    // The fallen that are still sinking and whatever the hero has summoned stand on the field too, and count.
    size_t on_field = game().units().size();
    for (size_t i = 0; i < m_fighters.size(); ++i) {
        if (m_fighters[i] && !m_fighters[i]->is_die()) continue;
        if (m_fighters[i]) {
            ++m_deaths;
            // The place is emptied even when there is no room to refill it, so a death is counted
            // once however long the place stays open.
            m_fighters[i] = nullptr;
        }
        // The count was taken before the loop, so each newcomer is added to it by hand; otherwise
        // one frame could overfill the field.
        if (on_field >= m_fighters.size()) continue;
        // Two places of every five fight for the hero: of 60 places, 24 are allies and 36 are
        // foes. A place keeps its side for good.
        reinforce(m_fighters[i], i % 5 < 2 ? e_camp::Player : e_camp::Enemy);
        ++on_field;
    }
    if (frame_count() % 60 == 0) {
        const std::shared_ptr<skill> chosen = random_pick(hero.m_skills);
        // The first skill is left out, so a frame that picks it casts nothing.
        if (chosen != hero.m_skills.front()) hero_controller()->release_skill(chosen);
        // The place picked may be empty, and the actor in it may have nothing to activate, so both
        // are checked.
        if (const ref<unit>& picked = random_pick(m_fighters)) {
            const auto handle = picked->get<unit_interact>();
            if (handle && !handle->m_single) handle->activate();
        }
    }
    m_game.step();
}

}  // namespace dw
