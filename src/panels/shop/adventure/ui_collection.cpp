/*
 * Runs a paid game of knocking blocks open. A click on a block asks for the food payment first
 * and, once m_start is set, swings the hammer instead: dig waits out the swing, land_knock decides
 * between a crack and an opening, and break_open shows the prize. Prizes gather in m_rewards and
 * reach the player only when the last block of the game breaks or when the application quits. Init
 * lays out a fresh board, both when the panel is enabled and after a finished or abandoned game.
 */
#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/image.h"
#include "ui/widgets/ui_icon_manager.h"

namespace dw {
namespace {

/// A block's children show it intact, cracked once, cracked twice, and open.
constexpr int k_open_stage = 3;
constexpr vec3 k_hammer_offset{74, -10, 0};

int games_left() { return vip_row().m_collection - profile().m_collect_count; }
int blocks_per_game() { return config().get_const_int("Number_of_knocking_blocks"); }
int food_per_game() { return config().get_const_int("Collect_physical_exertion"); }

// Returns the text key of the first obstacle, or null when a game may start. The order decides
// which refusal is told when several apply. The bag is asked about as many places as there are
// blocks to break.
const char* why_not_start() {
    if (games_left() <= 0) return "100172";
    if (!profile().has_res(e_res_slot_food, food_per_game())) return "100163";
    if (profile().is_bag_full(blocks_per_game())) return "100164";
    return nullptr;
}

}  // namespace

/// The knocking game: break a few of nine blocks, and keep what was in them.
class ui_collection : public component {
public:
    static constexpr int GRIDS = 9;

    void fields(field_list& f) override {
        f("backgrounds", m_backgrouds);
        f("dig_time", m_dig_time);
    }

    void on_first_enable() override {
        view(this, "close").on_click([this] { close(); });
        // The click looks at m_start when it happens, so the same handler starts a game and plays
        // it.
        for (int index = 0; index < GRIDS; ++index)
            block_view(index).on_click([this, index] { m_start ? dig(index) : ask_to_start(index); });
        engine::current().m_on_quit.add(this, [this] { keep_finds(); });
    }

    void on_enable() override { Init(); }

private:
    struct block {
        const s_t_collection* m_prize = nullptr;  ///< Drawn at the first knock.
        int m_knocks = 0;
    };

    view block_view(int index) const { return view(this, "frame/root")[index]; }
    view hammer() const { return view(this, "qiaoda"); }

    void Init() {
        m_rewards.clear();
        // Forgets prizes and knocks alike, so that each block draws a new prize at its first
        // knock.
        m_blocks = {};
        m_start = false;
        m_times = blocks_per_game();
        show_hit(false);
        for (int index = 0; index < GRIDS; ++index) {
            // An opened block still holds the icon of its last prize, which must go before the
            // block is used again.
            ui_icons().remove_child_icon(*block_view(index));
            show_stage(index, 0);
        }
        show_rules();
        update_times();
    }

    void update_times() {
        view(this, "frame/tip").text(tr_with("t_localization_162", games_left() * blocks_per_game()));
    }

    /// The rules name the end bonus by its amounts, which follow the main chapter.
    void show_rules() {
        // The text reads two amounts with at(), so the end bonus must hold at least two items.
        const item_list bonus = collection::end_bonus();
        view(this, "frame/des")
            .text(tr_with("adventure_spoil_rules", blocks_per_game(), bonus.at(0)->m_num, bonus.at(1)->m_num));
    }

    void show_stage(int index, int stage) {
        for (int each = 0; each <= k_open_stage; ++each) block_view(index)[each].show(each == stage);
        // An open block takes no more clicks; otherwise a second knock on it would count as
        // another broken block.
        block_view(index).as<button>().set_enabled(stage != k_open_stage);
    }

    void show_hit(bool shown) {
        hammer()["uieff_beat"].show(shown);
        hammer()["uieff_break"].show(shown);
    }

    void ask_to_start(int index) {
        if (const char* refusal = why_not_start()) return refuse(refusal);
        // Nothing is charged until the player confirms. Then the food is taken, the game is
        // counted, and the block that was clicked gets the first knock without a second click.
        ui().show_confirm_normal(tr("t_localization_161"), tr_with("t_localization_163", food_per_game()),
                                 [this, index] {
                                     profile().sub_res(e_res_slot_food, food_per_game());
                                     m_start = true;
                                     ++profile().m_collect_count;
                                     profile().complete_mission(e_mission_type::collection, {1});
                                     dig(index);
                                 });
    }

    void dig(int index) {
        hammer()->set_position(block_view(index)->position() + k_hammer_offset);
        hammer()["qiaoda"].show();
        show_hit(false);
        // The mask stays up for the length of the swing and must come down again in the delayed
        // action, or the panel would stay covered.
        ui().set_mask(true);
        bus().add_delay_action(this, "collect_anim", m_dig_time, [this, index] {
            ui().set_mask(false);
            land_knock(index);
        });
    }

    void land_knock(int index) {
        hammer()["qiaoda"].hide();
        show_hit(true);
        block& hit = m_blocks[index];
        if (!hit.m_prize) hit.m_prize = collection::get_reward();
        // A prize opens after m_strok_num knocks, but after three at the latest, as there are only
        // two cracked pictures. With 2, the first knock gives 1 < 2 and cracks the block, and the
        // second gives 2 < 2 and opens it; with 5, the third knock opens it. Without a prize the
        // knock is not even counted and the block opens at once, empty.
        const bool holds = hit.m_prize && ++hit.m_knocks < std::min(hit.m_prize->m_strok_num, k_open_stage);
        game().play_sound(holds ? "sound/dig/hit" : "sound/dig/ore");
        if (!holds) return break_open(index, hit.m_prize ? collection::create_prize(*hit.m_prize) : nullptr);
        tween_animation::restart_all(*block_view(index));
        show_stage(index, hit.m_knocks);
    }

    void break_open(int index, const item_ptr& prize) {
        show_stage(index, k_open_stage);
        const view hole = block_view(index)[k_open_stage];
        // An empty block takes the first glow. The lookup with at() throws for a quality beyond
        // the list, so m_backgrouds needs an entry for each quality that can be drawn.
        hole.as<image>().m_glow = m_backgrouds.at(prize ? prize->m_t_item->m_quality : 0);
        if (prize) {
            hole["icon"].add_item(prize, false).on_click([prize] { show_item_detail(prize); });
            keep(prize);
        }
        update_times();
        // Only opened blocks use up the game; knocks that merely crack a block are free.
        if (--m_times > 0) return;
        std::ranges::move(collection::end_bonus(), std::back_inserter(m_rewards));
        // Cleared as the game ends, so that keep_finds does nothing for a list that has already
        // gone to the reward window. Init follows through the window's callback and sets up the
        // next board.
        m_start = false;
        game().show_add_reward(m_rewards, false, [this] { Init(); });
    }

    void keep(const item_ptr& prize) {
        const auto same = std::ranges::find(m_rewards, prize->id(), &item::id);
        // Only items that stack are merged into an earlier find of the same id; others each keep
        // their own entry.
        if (prize->m_t_item->m_stack >= 2 && same != m_rewards.end()) {
            (*same)->m_num += prize->m_num;
        } else {
            m_rewards.push_back(prize);
        }
    }

    void close() {
        if (!m_start) return ui().hide();
        ui().show_confirm_normal(tr("t_localization_164"), tr("t_localization_165"), [this] {
            // Giving up drops the finds with the board, and Init clears m_start, so quitting later
            // keeps nothing either. The food is not returned.
            Init();
            ui().hide();
        });
    }

    /// Quitting offers no warning, as the close does, so the prizes that have shown are the player's; the rest of
    /// the game, which was paid for, is lost with the board.
    void keep_finds() {
        if (!m_start) return;
        m_start = false;
        // The exchange leaves m_rewards empty, so no find can be added twice. The end bonus is not
        // part of this, as it joins the list only with the last block.
        for (const item_ptr& each : std::exchange(m_rewards, {})) profile().add_item(each, false, false);
        profile().save();
    }

    std::vector<color> m_backgrouds;  ///< The glow behind a prize of each quality.
    float m_dig_time = 0.3F;
    std::array<block, GRIDS> m_blocks;
    item_list m_rewards;
    int m_times = 0;       ///< Blocks still to break.
    bool m_start = false;  ///< A game has been paid for.
};
DW_COMPONENT(ui_collection);

}  // namespace dw
