/*
 * Lists the trap recipes that are unlocked and makes them on the shared bench. The list is thrown
 * away and built anew on each showing and after each craft, so that new recipes and the mark for
 * owned materials are up to date. A click offers the product in a popup, whose button leads to
 * choose(); a finished craft comes back through show_crafted().
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/crafting/crafting_page.h"
#include "panels/character/shared/page_parts.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {

/// The page that makes traps and supplies. It lists only the recipes that the player has found.
class ui_create_trap : public crafting_page {
public:
    ui_create_trap() : crafting_page(k_voice) {}

    void on_enable() override {
        // The sound depends on the page having a node named "close"; without one it opens
        // silently.
        if (find("close")) game().play_sound(k_sound_open);
        crafting_page::on_enable();
    }

private:
    static constexpr int k_sound_open = 107;
    static constexpr voice k_voice{.m_help_title = "t_localization_205",
                                   .m_help_text = "t_localization_206",
                                   .m_bag_full_tip = "100001",
                                   .m_select_sound = 94,
                                   .m_clear_sound = 95,
                                   .m_craft_sound = 96,
                                   .m_close_sound = 97};

    void show_suits() override {
        // Emptied first, as otherwise each showing would append the same recipes again.
        const view root = view(this, "right/items/root").clear();
        for (const s_t_create* recipe : listed_recipes(e_recipe_type::trap)) {
            const item_ptr product = create_item(recipe->m_id);
            const view icon = add_recipe(root, product);
            // The mark is set from the bag as it is now and does not follow later changes, hence
            // the new call of show_suits() after a craft.
            icon.as<ui_item_icon>().set_create(profile().has_items(recipe->m_item_id, recipe->m_item_num));
            // Both lambdas copy the recipe pointer, the product and the view of the icon, since
            // the loop is long over when they run.
            icon.on_click(
                [=, this] { offer_item(*this, product, "t_localization_204", [=, this] { choose(*recipe, icon); }); });
        }
    }

    void tell_missing(const item_list& missing) override {
        // One tip for each material that is short, with its name in the text.
        for (const item_ptr& each : missing) game().show_tip(config().get_t_language("100160", each->m_name()));
    }

    void show_crafted(const item_ptr& product) override {
        profile().complete_mission(e_mission_type::create, {1});
        // The event is sent for the first craft of all, whatever was made; the mission counts each
        // one.
        if (first_time("first_create")) config().custon_event("game_first_bandage");

        ui_item_detailed& popup = *game().m_item_detailed;
        popup.show(product, nullptr, false);
        popup.show_tip(tr("t_localization_520"));
        // The product goes to the quick bar when the popup is hidden, not when it is made.
        // add_quick_bar() does nothing if it is there already or no place is free.
        popup.m_hide_action = [product] { add_quick_bar(*product); };
        show_suits();
        // The craft has changed the bag, so its page has to be told.
        bus().add_message("restart_ui_player_bag_item");
    }
};

DW_COMPONENT(ui_create_trap);

}  // namespace dw
