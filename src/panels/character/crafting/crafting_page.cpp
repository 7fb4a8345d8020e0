/*
 * Runs the bench of a crafting page, from the chosen recipe to the finished product. on_enable()
 * empties the bench and lets the derived page fill its list through show_suits(); a click there
 * reaches choose(), which ends in show_item(). That offers either the button that works or the one
 * that tells what is missing, and forge() crafts after an effect and then fills the bench again.
 * Recipes are kept by pointer or reference in callbacks that run later, so they must be rows that
 * outlive the page's clicks, as those from listed_recipes() are.
 */
#include "panels/character/crafting/crafting_page.h"

#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "platform/widgets/controls/button.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/icons.h"

namespace dw {
namespace {

constexpr int k_sound_help = 90;

}  // namespace

void crafting_page::on_first_enable() {
    offer_help(view(this, "left/detail"), m_voice.m_help_title, m_voice.m_help_text);
    at<button>("left/detail").m_on_click.add(this, [] { game().play_sound(k_sound_help); });
}

void crafting_page::on_enable() {
    view(this, "left/platform/UIeff_zbdz").hide();
    show_item(nullptr);
    show_suits();
}

void crafting_page::close() {
    game().play_sound(m_voice.m_close_sound);
    ui().hide();
}

view crafting_page::add_recipe(view root, const item_ptr& product) {
    const view cell = root.add_row(view(this, "right/grid"));
    cell->set_name(std::to_string(product->id()));
    return cell["icon"].add_item(product);
}

void crafting_page::choose(const s_t_create& recipe, view icon) {
    game().play_sound(m_voice.m_select_sound);
    const view platform(this, "left/platform/icon");
    // The bench changes in the callback of the flight, so until then it still shows the recipe
    // chosen before.
    icon_move(this, create_item(recipe.m_id), icon, platform, [this, &recipe] { show_item(&recipe); });
}

void crafting_page::show_item(const s_t_create* recipe) {
    const view bench(this, "left");
    for (const char* part : {"platform/icon", "name", "des"}) bench[part].show(recipe);
    bench["hint"].show(!recipe);
    // An empty bench has no costs to mark, so the callback is empty; a recipe passes its own
    // further down.
    mark_by_purse(bench, {});
    bench["forge"].hide();
    // With no recipe the button that cannot forge stays visible but dead. The pointer itself
    // serves as the condition.
    bench["forge_off"].show().as<button>().set_interactable(recipe);
    bench["materials"].clear();
    if (!recipe) return;

    const item_ptr product = create_item(recipe->m_id);
    bench["name"].text(product->m_name()).tint(product->get_quality_color());
    bench["des"].text(product->m_des());
    bench["platform/icon"].picture(product->get_icon()).on_click([this, product] {
        offer_item(*this, product, "t_gold_02", [this] {
            show_item(nullptr);
            game().play_sound(m_voice.m_clear_sound);
        });
    });

    const item_list materials = materials_of(*recipe);
    bench["forge"].on_click([this, recipe] { forge(*recipe); });
    bench["forge_off"].on_click([this, materials] {
        game().play_sound(m_voice.m_craft_sound);
        // The shortage is worked out again at the click, from what the player owns at that moment.
        item_list missing;
        can_forge(materials, missing);
        tell_missing(missing);
    });
    // This callback is the one place that lists the materials and chooses the button, so without
    // it a recipe would show neither its costs nor a way to forge.
    mark_by_purse(bench, [this, bench, materials] {
        show_materials(materials);
        item_list missing;
        // can_forge() fills `missing`, so this line must come before the next. With 3 owned of 5
        // needed, `missing` has one entry: "forge" is hidden and "forge_off" shown. With 5 owned
        // it is empty and the two change places.
        bench["forge"].show(can_forge(materials, missing));
        bench["forge_off"].show(!missing.empty());
    });
}

void crafting_page::show_materials(const item_list& materials) {
    view(this, "left/materials").list(view(this, "left/material_sub"), materials, [](view cell, const item_ptr& each) {
        const view icon = cell["icon"].add_item(each).on_click([each] { show_item_detail(each); });
        // The first number is what the player owns, the second what the recipe takes.
        icon.as<ui_item_icon>().SetNum(profile().get_item_num(each->id()), each->m_num);
    });
}

void crafting_page::forge(const s_t_create& recipe) {
    game().play_sound(m_voice.m_craft_sound);
    if (profile().is_bag_full(create_item(recipe.m_id))) return refuse(m_voice.m_bag_full_tip);
    // Input is masked while the effect plays, so the recipe can't be changed or forged twice in
    // between. The delayed action must lift the mask whatever craft() answers.
    ui().set_mask(true);
    replay(view(this, "left/platform/UIeff_zbdz"));
    bus().add_delay_action(this, "create_eff", m_effect_time, [this, &recipe] {
        ui().set_mask(false);
        // The item that is shown is not the one that is added: stacking would leave that with a count of 0.
        if (craft(materials_of(recipe), create_item(recipe.m_id))) show_crafted(create_item(recipe.m_id));
        // Runs after a failed craft too, so that the counts and the buttons match the bag again.
        show_item(&recipe);
    });
}

}  // namespace dw
