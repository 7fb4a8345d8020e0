/*
 * Runs what awaits the player on arrival at the camp, and answers a few checks on recipes and
 * handbook rewards. enter_town lines up stories and pop-ups through next_ui instead of showing
 * them at once, so that they take turns. play_story holds that queue through m_wait_ui while a
 * story runs. Flags kept by name stop one-time stories and offers from coming back.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/recharge_manager.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr int k_camp_chapter = 1;
constexpr int k_monthly_card = 100070;
constexpr int k_bandage_recipe = Constants::BandageId;

/// Holds the deferred queue until the story ends. A story that cannot be played releases it by itself.
void play_story(const std::string& script) {
    // Set before talk, because a story that cannot be played may release the queue inside that
    // call, and setting it afterwards would hold the queue again.
    ui().m_wait_ui = true;
    story_manager::_instance->talk(script);
}

/// Queues a story that plays once on this device, remembered as `flag`.
void queue_story_once(const std::string& script, const std::string& flag, const std::string& event = {}) {
    if (has_flag(flag)) return;
    // The strings are captured by value because the step runs after this call has returned. The
    // flag is asked again at that point, since the same story may have been queued twice before
    // its first showing.
    ui().next_ui([=] {
        if (!first_time(flag)) return;
        if (!event.empty()) config().custon_event(event);
        play_story(script);
    });
}

void queue_first_unlock_story(int unlock_id) {
    const s_t_guidestory* story = config().get_t_guidestory(e_story_type::Unlock, unlock_id);
    if (unlock_id <= 0 || !story) return;
    const std::string id = std::to_string(unlock_id);
    queue_story_once(story->m_script_name, "first_unlock_" + id, "unlock_" + id);
}

void queue_first_clear_story(const s_t_map& map) {
    if (const s_t_guidestory* story = config().get_t_guidestory(e_story_type::ClearDungeon, map.m_map_id)) {
        queue_story_once(story->m_script_name, "first_clear_" + map.m_map_id);
    }
}

void offer_first_charge() {
    const player& me = profile();
    if (me.m_first_charge_get || me.m_main_chapter_id < config().m_t_first_charge.m_chapter) return;
    // first_time is asked last, so an offer that is still held back by the chapter does not use up
    // its single showing.
    if (first_time("first_charge")) ui().show("ui_first_charge");
}

void ask_for_rating() {
    if (config().get_const_int("unlock_tips") < profile().m_main_chapter_id && first_time("advise")) ui().show_advise();
}

void grant_monthly_card() {
    player& me = profile();
    if (me.m_monthly_card_end > game().m_systime && !me.m_monthly_card_get) me.get_monthly_card(k_monthly_card);
}

}  // namespace

void player::enter_town() {
    m_init = false;
    has_flag("main_story") ? greet_known_player() : play_opening();

    // Must follow the greeting, which may set m_last_unlock_id to the bandage recipe.
    queue_first_unlock_story(m_last_unlock_id);
    if (const auto [map, cleared] = m_last_dungeon; map && cleared) queue_first_clear_story(*map);
    // The exchange leaves m_signin true, so further arrivals do not raise the count until it is
    // cleared.
    if (!std::exchange(m_signin, true)) ++m_signin_count;
    show_level_story();
    show_after_story();
    recharge_manager::_instance().settle_kept_orders();
}

void player::play_opening() {
    play_story("main_story");
    ui().next_ui([] {
        ui().show_story(false);
        // Set only once the story has ended, so a player who quits during it gets the opening
        // again.
        set_flag("main_story");
        world().create_map(need(config().get_t_main_chapter(k_camp_chapter), "the camp's row"), "0", "rope");
        config().custon_event("game_story");
    });
}

void player::greet_known_player() {
    if (add_once(m_first_unlock, k_bandage_recipe)) m_last_unlock_id = k_bandage_recipe;
    set_flag("guide_level2", "1");
    if (m_discover_maps.size() > 2) set_flag("guide_level3", "1");
    if (m_playername.empty()) ui().next_ui([] { play_story("inputname"); });
    queue_story_once("guide_begin", "guide_begin");
}

void player::show_level_story() {
    const int last = std::min(level(), config().get_const_int("level_max"));
    // Starts at 1 rather than at the last level seen, so a hero who rises from 3 to 6 in one run
    // still gets the stories of 4 and 5. The flags hold back those already shown.
    for (int reached = 1; reached <= last; ++reached) {
        if (const s_t_guidestory* story = config().get_t_guidestory(e_story_type::Level, reached)) {
            queue_story_once(story->m_script_name, "first_level_guide_" + std::to_string(reached));
        }
    }
}

void player::show_after_story() {
    if (config().platform() == e_platform::Google) ui().next_ui(offer_first_charge);
    ui().next_ui(ask_for_rating);
    ui().next_ui(grant_monthly_card);
    // Weakness and defeat are checked on arrival, while the three steps above test their own
    // conditions when their turn comes.
    if (m_weak() && m_defeated) ui().next_ui([] { profile().show_weak_tip(); });
}

int player::return_camp() { return m_dungeons_id = k_camp_chapter; }

bool player::can_create() const {
    return std::ranges::any_of(config().m_create, [&](const s_t_create& recipe) {
        return recipe.m_unlock() && has_items(recipe.m_item_id, recipe.m_item_num);
    });
}

bool player::has_items(const std::vector<int>& ids, const std::vector<int>& nums) const {
    // Pairs the lists by position: ids {5, 7} with nums {2, 1} ask for two of item 5 and one of
    // item 7. Lists of unequal length give false, two empty ones true.
    return std::ranges::equal(ids, nums, [&](int id, int num) { return has_item(id, num); });
}

bool player::can_get_handbook_reward() const {
    return std::ranges::any_of(config().m_handbook, [&](const s_t_handbook& entry) {
        return contains(m_handbook, entry.m_id) && m_handbook_reward.get(entry.m_id) == 0;
    });
}

}  // namespace dw
