/*
 * Lists what the player can build and hands the chosen item to the hero's build control.
 * ui_build_gui draws its rows from the build table and the items carried, while ui_build_trap
 * draws them from the trap cards of the current survival run, in one of two modes. Both rebuild
 * their rows whenever they are enabled, and both close once a build has been started. The trap
 * menu also keeps re-testing whether each row can be paid for.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/rect.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

// Needs the profile's unit and its player part to exist, as both pointers are followed directly.
// It is looked up at each use, so no menu holds on to a unit.
unit_player& hero_controls() { return *profile().m_unit->m_unit_player; }

}  // namespace

/// The menu of what the player carries that can be built.
class ui_build_gui : public component {
public:
    void on_first_enable() override {
        view(this, "frame/close").on_click([] { ui().hide(); });
    }

    void on_enable() override {
        // Clearing first keeps a second opening from adding the same rows again.
        const view root = view(this, "frame/builds/root").clear();
        bool has_any = false;
        for (const s_t_build& row : config().m_builds) {
            const int owned = profile().get_item_num(row.m_item_id);
            if (owned <= 0) continue;
            has_any = true;
            const view cell = root.add_row(view(this, "build_sub"));
            cell->set_name(std::to_string(row.m_id));
            cell["icon"].picture(row.m_icon);
            cell["name"].text(row.m_name);
            cell["des"].text(row.m_des);
            cell["num"].text(owned);
            // The loop variable is a reference into the configuration table, so the handler refers
            // to the table's row and not to a local that ends with the loop.
            cell["Button"].on_click([&row] { build(row); });
        }
        view(this, "frame/null_text").show(!has_any);
    }

private:
    static void build(const s_t_build& row) {
        const auto is_it = [&](const item_ptr& each) { return each && each->id() == row.m_item_id; };
        hero_controls().build(*std::ranges::find_if(profile().hero().m_items, is_it));
        ui().hide();
        game().play_sound(ui_sound::k_build_open);
    }
};

DW_COMPONENT(ui_build_gui);

/// The traps that this run's cards have unlocked.
class ui_build_trap : public component {
public:
    /// `OLD` traps come from level-up cards and cost mana; `NEW` ones come from the card shop and cost a gear.
    enum class e_mode { OLD, NEW };

    void fields(field_list& f) override {
        // The option names stand in the order of the values of e_mode.
        f("mode", m_mode, "old new");
        f("sub", m_sub);
        f("root", m_root);
    }

    void on_first_enable() override {
        view(this, "frame/close").on_click([] { close(); });
    }

    void on_enable() override {
        // This list has to be emptied along with the rows, because update goes through it to reach
        // their buttons.
        m_cells.clear();
        view(m_root).clear();
        // The pointer is null outside a survival run. The gear count then shows 0, no cards are
        // listed and the frame takes its empty form.
        const unit_survival_mode* run = hero_controls().m_survival.get();
        view(this, "frame/iron/num").text(run ? run->m_gear_num : 0);
        game().play_sound(ui_sound::k_button);
        if (run) m_mode == e_mode::NEW ? list_shop_cards(*run) : list_level_cards(*run);
        // With nothing to offer the frame closes around its one line, as narrow as the build menu.
        const bool none = m_cells.empty();
        view(m_root).show(!none);
        view(this, "frame/none").show(none);
        view(this, "frame").as<rect>().set_size({none ? k_narrow : k_wide, 0});
    }

    void update() override {
        // What the player can afford may change while the menu is open, so the grey state is
        // refreshed here. Without a run there are no cells, so can_afford is not reached and its
        // need for a run is kept.
        for (const auto& [cell, mana] : m_cells) view(cell, "frame/button").grey(!can_afford(mana));
    }

private:
    /// A trap card names its item through the first-unlock table.
    static const s_t_item& trap_of(int unlock_id) {
        return need(config().get_t_item(need(config().get_t_first_unlock(unlock_id), "a trap's unlock").m_item_id));
    }

    static float mana_cost(const s_t_item& trap, int level) {
        // The trap item's value for the card's level is the id of a unit, and that unit's first
        // skill carries the price. A unit without skills, or a skill the table lacks, costs 0.
        const s_t_unit& built = need(config().get_t_unit(trap.get_value_int(level)), "a trap's unit");
        const s_t_skill* attack = built.m_skills.empty() ? nullptr : config().get_t_skill(built.m_skills.front());
        return attack ? attack->m_mp_cost : 0;
    }

    static void close() {
        ui().hide();
        game().play_sound(ui_sound::k_button);
    }

    bool can_afford(float mana) const {
        // In NEW mode the mana argument is ignored and a single gear is enough, whatever the trap.
        return m_mode == e_mode::NEW ? need(hero_controls().m_survival).m_gear_num > 0 : profile().hero().has_mp(mana);
    }

    void list_shop_cards(const unit_survival_mode& run) {
        for (const s_t_shop_card* card : run.m_shop_card) {
            if (card->m_type != e_card_type::Trap) continue;
            // The mana price is 0 because these cards are paid for in gears; the cost text is
            // written on the cell that create_sub returns.
            create_sub(trap_of(card->m_skill), card->m_name, card->m_icon(), 0)["frame/cost"].text("1");
        }
    }

    void list_level_cards(const unit_survival_mode& run) {
        for (const auto& [card, level] : run.m_card) {
            if (card->m_type != e_card_type::Trap) continue;
            const s_t_item& trap = trap_of(card->m_skill_id);
            const float mana = mana_cost(trap, level);
            const view cell = create_sub(trap, card->get_name(level), card->get_icon(level), mana);
            cell["frame/cost"].text(config().get_t_language("t_localization_353", mana));
            cell["frame/gear"].hide();
        }
    }

    view create_sub(const s_t_item& trap, const std::string& name, const std::string& icon, float mana) {
        const view cell = view(m_root).add_row(m_sub);
        cell->set_name(std::to_string(trap.m_id));
        cell["frame/name"].text(name);
        cell["frame/icon"].picture(icon);
        // Keeps the mana price by value and the trap as a reference to its table row. The price is
        // tested again at the click, because a grey state may be out of date by then.
        // Affordability comes before can_build, so a player who fails both is told about the
        // price. The item to build is created only after both tests pass.
        cell["frame/button"].on_click([this, &trap, mana] {
            if (!can_afford(mana)) return refuse("100254");
            if (!need(hero_controls().m_survival).can_build()) return refuse("100255");
            hero_controls().build(create_item(trap.m_id));
            close();
        });
        // Registering the cell here is what makes update refresh its button, and what tells
        // on_enable that the menu is not empty.
        m_cells.emplace_back(*cell, mana);
        return cell;
    }

    static constexpr float k_wide = 1060;
    static constexpr float k_narrow = 700;

    e_mode m_mode = e_mode::NEW;
    ref<node> m_sub;
    ref<node> m_root;
    std::vector<std::pair<ref<node>, float>> m_cells;  ///< Each with the mana that its trap costs.
};

DW_COMPONENT(ui_build_trap);

}  // namespace dw
