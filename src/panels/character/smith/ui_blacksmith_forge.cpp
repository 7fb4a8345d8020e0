/*
 * Lists the recipes by set on the right and puts the chosen one on a platform on the left with its
 * materials. A tap on an unlocked recipe leads to show_equip, which makes the piece, wires the
 * buttons to it and checks the materials. From there forge waits for an effect before handing the
 * piece over. The result popup then offers to wear or decompose it, while the platform is set up
 * again with a fresh piece of the same recipe.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/rules/recipes.h"
#include "panels/character/shared/page_parts.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/image.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {

/// The page that makes a chosen piece from materials.
class ui_blacksmith_forge : public component {
public:
    void fields(field_list& f) override { f("effect_time", m_effect_time); }

    void on_first_enable() override {
        offer_help(view(this, "left/detail"), "t_localization_187", "t_localization_186", "ui_blacksmith_forge");
    }

    void on_enable() override {
        view(this, "left/platform/UIeff_zbdz").hide();
        show_equip(nullptr);
        show_suits();
    }

private:
    void show_suits() {
        view(this, "right/suits/root")
            .list(view(this, "right/set_sub"), forge_sets(), [&](view set, const auto& recipes) {
                // A set needs at least one recipe: the first lends its name and its item's quality
                // colour to the title.
                const s_t_equip_forge& first = *recipes.front();
                set["title/name"]
                    .text(first.m_name)
                    .tint(quality_color(need(config().get_t_item(first.m_id)).m_quality));
                for (const s_t_equip_forge* recipe : recipes) add_recipe(set["equips"], *recipe);
            });
    }

    void add_recipe(view set, const s_t_equip_forge& recipe) {
        const view cell = set.add_row(view(this, "right/grid"));
        cell->set_name(std::to_string(recipe.m_id));
        const item_ptr sample = create_item(recipe.m_id);
        const view icon = cell["icon"].add_item(sample);
        // Read once while the list is built, so a recipe that unlocks later stays locked here
        // until the page is enabled again.
        const bool locked = !recipe.m_unlock();
        icon.as<ui_item_icon>().set_unavailable(locked);
        icon.as<ui_item_icon>().set_lock(locked);
        // The handlers keep a reference to the recipe, so the recipe table must outlive them.
        icon.on_click([=, this, &recipe] {
            if (locked) {
                game().m_item_detailed->show(sample, nullptr, false);
                return game().m_item_detailed->show_tip(recipe.m_unlock_des);
            }
            offer_item(*this, sample, "t_localization_140", [=, this, &recipe] {
                icon_move(this, sample, icon, view(this, "left/platform/icon"),
                          [this, &recipe] { show_equip(&recipe); });
            });
        });
    }

    /// The piece on the platform is the very one that forging gives.
    void show_equip(const s_t_equip_forge* recipe) {
        const view bench(this, "left");
        for (const char* part : {"platform/border", "platform/icon", "platform/name"}) bench[part].show(recipe);
        bench["hint"].show(!recipe);
        mark_by_purse(bench, {});
        bench["forge"].hide();
        // Without a recipe this is the final state: the grey button is visible but cannot be
        // pressed.
        bench["forge_off"].show().as<button>().set_interactable(recipe);
        const view rows = bench["materials"].clear();
        if (!recipe) {
            rows.add_row(bench["material_sub"]).cost(Constants::EssenceId, 0).show()["num"].text("????");
            return;
        }

        const item_ptr piece = create_item(recipe->m_id);
        bench["platform/border"].tint(piece->get_quality_color());
        bench["platform/name"].text(piece->m_name()).tint(piece->get_quality_color());
        bench["platform/icon"].picture(piece->get_icon()).on_click([this, piece] {
            offer_item(*this, piece, "t_gold_02", [this] { show_equip(nullptr); });
        });

        const item_list materials = materials_of(*recipe);
        for (const item_ptr& each : materials) rows.add_row(bench["material_sub"]).cost(each->id(), each->m_num);
        bench["forge"].on_click([=, this] { forge(*recipe, piece); });
        // The shortage is worked out at the tap, not here, and gives one tip for each missing
        // material.
        bench["forge_off"].on_click([materials] {
            item_list missing;
            can_forge(materials, missing);
            for (const item_ptr& each : missing) game().show_tip(config().get_t_language("100160", each->m_name()));
        });
        // The callback outlives this call and so holds copies of the view and the materials.
        // can_forge must run first in it, as it fills the list that decides the grey button.
        mark_by_purse(bench, [bench, materials] {
            item_list missing;
            bench["forge"].show(can_forge(materials, missing));
            bench["forge_off"].show(!missing.empty());
        });
    }

    void forge(const s_t_equip_forge& recipe, const item_ptr& piece) {
        // Checked before the mask and the effect start, so a full bag ends the attempt at once.
        if (profile().is_bag_full(piece)) return refuse("100164");
        ui().set_mask(true);
        replay(view(this, "left/platform/UIeff_zbdz"));
        bus().add_delay_action(this, "forge_eff", m_effect_time, [this, &recipe, piece] {
            // The mask comes off before the forging is tried, so it is gone whether that succeeds
            // or fails.
            ui().set_mask(false);
            if (forge_piece(recipe, piece)) show_result(piece);
            // Makes a new piece for the platform, since one that was just forged now belongs to
            // the player and must not be forged twice.
            show_equip(&recipe);
        });
    }

    /// Offers to wear or to decompose a piece, beside the one that is worn.
    void show_result(const item_ptr& piece) {
        ui_equip_detailed& popup = *game().m_equip_detailed;
        const item_ptr worn = profile().get_item(piece->m_equip->slot());
        if (worn == piece) {
            popup.show_alone(piece);
            return;
        }
        popup.hide();
        popup.m_equip_des[0]->show(worn, false);
        ui_equip_des& card = *popup.m_equip_des[1];
        card.show(piece, false);
        card.compare_equip(*worn->m_equip);
        popup.show(piece);
        popup.show_tip(tr("t_localization_510"));

        card.show_button(tr("t_bag_button_01")).m_on_click.add(this, [this, piece, worn] {
            game().show_attr_change([&] { profile().up_equip(piece); });
            game().play_sound(page_sound::k_tap);
            // Wearing the piece turns the comparison round: with A forged and B worn, the next
            // popup shows A as worn and B as the one to wear or decompose.
            show_result(worn);
        });
        card.show_remove_button(tr("t_blacksmith_title_03")).m_on_click.add(this, [piece] {
            item_list scrap{piece};
            item_manager::decompose(item_manager::decompose_recovery(scrap), scrap);
            game().play_sound(page_sound::k_tap);
            game().m_equip_detailed->hide();
        });
    }

    float m_effect_time = 1;
};

DW_COMPONENT(ui_blacksmith_forge);

}  // namespace dw
