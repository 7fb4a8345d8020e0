/*
 * Shows the best piece of each slot beside the resonance level, and lets the player put pieces
 * into resting places or take them out. Putting in checks can_resonate at the tap, while taking
 * out first asks in a separate frame. Both end in refresh, which rebuilds the places and the
 * candidate list from the profile; the best pieces and the level are drawn only when the page is
 * enabled. A repeating check keeps the cooldown timers up to date.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "platform/tween/tween.h"
#include "player/items/item_manager.h"
#include "player/player.h"

namespace dw {

/// The page of the resonance level: the best piece of each slot, and the places where other pieces rest.
class ui_resonance : public component {
public:
    void on_first_enable() override {
        confirmation()["frame/close"].on_click([this] {
            confirmation().hide();
            game().play_sound(page_sound::k_click);
        });
        offer_help(view(this, "left/info_des"), "t_localization_173", "t_localization_180", "ui_resonance");
    }

    void on_enable() override {
        show_highest_equip();
        refresh();
        count_down_while_shown(*this, [this] { check_cooldown(); });
        tween::pulse(at("right/tip"));
    }

private:
    // The order must follow e_item_slot from e_item_slot_head on, because show_highest_equip uses
    // the distance from it as the index.
    static constexpr const char* k_slot_names[] = {"head", "shoulder", "glove", "weapon", "armor", "shoes"};

    view confirmation() const { return {this, "../ui_tip"}; }
    view places() const { return {this, "left/resonance/root"}; }

    void refresh() {
        show_resonance();
        show_item();
    }

    void show_highest_equip() const {
        for (const e_item_slot slot : k_equip_slots) {
            const view cell = view(this, "left/equip")[k_slot_names[slot - e_item_slot_head]]["icon"].clear();
            if (const auto best = profile().get_highest_equip(slot, true, false)) cell.add_item(best->m_item.lock());
        }
        // Shown one lower than stored and never below 0: 0 and 1 both give 0, and 5 gives 4.
        const int shown_level = std::max(profile().m_resonance_level - 1, 0);
        view(this, "left/level/Text").text(config().get_t_language("t_localization_170", shown_level));
    }

    void show_resonance() {
        const auto& resting = profile().m_resonance;
        places().clear();
        // Rows go up to the count of the highest VIP level, so places not yet open are visible
        // too, with a lock.
        for (int i = 0; i < need(config().get_max_t_vip()).m_resonance; ++i) {
            const view place = places().add_row(view(this, "left/grid"));
            place->set_name(std::to_string(i));
            place["lock"].show(i >= open_resonance_places()).on_click([] { refuse("100171"); });
            // Pieces fill the places from the first on; a place past the end of the list stays
            // empty.
            const item_ptr piece = i < std::ssize(resting) ? resting[i]->m_item.lock() : nullptr;
            if (piece) place["icon"].add_item(piece).on_click([this, piece] { show_take_off(piece); });
        }
        // Needs the rows built above, since it writes the timers into them.
        check_cooldown();
        const std::string used = config().get_t_language("t_localization_171", resting.size(), open_resonance_places());
        view(this, "left/space/Text").text(used);
    }

    /// The cooling places are the last of the open ones.
    void check_cooldown() const {
        // Ended cooldowns go first, since the count of the rest decides which places show a timer.
        end_resonance_cooldowns();
        const std::vector<date_time>& ends = profile().m_resonance_cooldown;
        const int open = open_resonance_places();
        // With 6 places open and 2 cooling this is 4, so places 4 and 5 show ends 0 and 1.
        const int first_cooling = open - static_cast<int>(ends.size());
        for (int i = 0; i < open; ++i) {
            const view timer = places()[i]["time"].show(i >= first_cooling);
            if (i < first_cooling) continue;
            const time_span left = ends[i - first_cooling] - game().now();
            timer["Text"].text(fmt::format("{:02}:{:02}:{:02}", left.hours(), left.minutes(), left.seconds()));
        }
    }

    void show_item() {
        const item_list pieces = resonance_candidates();
        view(this, "right/none").show(pieces.empty());
        list_items(view(this, "right/item"), pieces, [this](const item_ptr& piece, view) {
            offer_item(*this, piece, "t_localization_175", [this, piece] { put_in(piece->m_equip); });
        });
    }

    void put_in(const std::shared_ptr<equip>& piece) {
        if (std::string tip; !can_resonate(*piece, tip)) return game().show_tip(tip);
        enter_resonance(piece);
        refresh();
        game().play_sound(page_sound::k_click);
    }

    void show_take_off(const item_ptr& citem) {
        const equip& piece = *citem->m_equip;
        const view frame = confirmation().show()["frame"];
        frame["bg1"].show_item(citem);
        // A second piece made from the same id, star and level, used here for display alone beside
        // the resting one.
        frame["bg2"].show_item(item_manager::create_equip(citem->id(), piece.m_star, piece.m_real_level));
        frame["ok"].on_click([this, citem] {
            profile().leave_resonance(citem->m_equip);
            confirmation().hide();
            refresh();
            game().play_sound(page_sound::k_click);
        });
        game().play_sound(citem, e_item_status::e_item_click);
    }
};

DW_COMPONENT(ui_resonance);

}  // namespace dw
