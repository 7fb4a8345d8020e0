/*
 * Lists the dishes in sets and lets the player cook those already learned on the shared bench. The
 * cells are built once and their icons kept; each later showing just refreshes the grey and the
 * clicks. A click opens the dish's popup, whose button either sends the dish to the bench through
 * choose() or, for a dish not yet found, gives a hint.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/crafting/crafting_page.h"
#include "platform/base/ordered_map.h"
#include "platform/widgets/controls/button.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {

/// The page that cooks. It lists every dish in sets, those not yet learned in grey.
class ui_create_food : public crafting_page {
public:
    ui_create_food() : crafting_page(k_voice) {}

    void on_enable() override {
        // The first showing is silent: exchange() answers false and sets the flag. From the second
        // on it answers true and the sound plays.
        if (std::exchange(m_was_shown, true)) game().play_sound(k_sound_open);
        crafting_page::on_enable();
    }

private:
    static constexpr int k_sound_open = 87;
    // The base class keeps a reference to this voice, not a copy, so it has to be static.
    static constexpr voice k_voice{.m_help_title = "t_localization_201",
                                   .m_help_text = "t_localization_202",
                                   .m_bag_full_tip = "100164",
                                   .m_select_sound = 88,
                                   .m_clear_sound = 89,
                                   .m_craft_sound = 91,
                                   .m_close_sound = 92};

    // The list keeps the order that it had when it was first shown: a dish learned since only loses its grey.
    void show_suits() override {
        // update_suits() runs on every showing, also right after the build, as build_suits() hooks
        // up no clicks of its own.
        if (!std::exchange(m_built, true)) build_suits();
        update_suits();
    }

    void build_suits() {
        // Dishes with the same unlock type and unlock id share a set. Two with {1, 3} stand under
        // one title, and one with {1, 4} starts another.
        ordered_map<std::pair<int, int>, std::vector<const s_t_create*>> sets;
        for (const s_t_create* recipe : listed_recipes(e_recipe_type::food)) {
            sets[{recipe->m_unlock_type, recipe->m_unlock_id}].push_back(recipe);
        }
        view(this, "right/foods/root").list(view(this, "right/set_sub"), sets, [&](view set, const auto& entry) {
            // A set comes into being with its first dish, so front() always exists. That dish
            // lends its name and unlock id to the whole title.
            const s_t_create& first = *entry.second.front();
            set["title/name1"].text(first.m_name);
            set["title/name2"].text(config().get_t_language("t_localization_203", first.m_unlock_id));
            for (const s_t_create* recipe : entry.second) {
                // The icon is kept as a ref to its node, since the view that add_recipe() answers
                // is a temporary.
                m_food_icons.emplace_back(recipe, &*add_recipe(set["foods/root"], create_item(recipe->m_id)));
            }
        });
    }

    void update_suits() {
        for (const auto& [recipe, icon] : m_food_icons) {
            // A ref that no longer holds its node is passed over.
            if (icon) offer_dish(*recipe, *icon);
        }
    }

    void offer_dish(const s_t_create& recipe, node& icon) {
        view(icon).as<ui_item_icon>().set_unavailable(!recipe.m_unlock());
        // The click outlives this call, so it holds a ref to the icon instead of the `icon`
        // parameter. `recipe` may be held by reference because it is a row of the recipe table.
        view(icon).on_click([this, &recipe, shown = ref(icon)] {
            game().m_food_detailed->show(create_item(recipe.m_id), false);
            // The lock is asked again at the click, so a dish learned while the page is open can
            // be cooked even if its icon is still grey. The popup must be shown before
            // tell_hidden(), which reads the item in it.
            if (!recipe.m_unlock()) return tell_hidden(recipe);
            game().m_food_detailed->show_button(tr("t_localization_204")).m_on_click.add(this, [this, &recipe, shown] {
                game().m_food_detailed->hide();
                choose(recipe, shown);
            });
        });
    }

    /// A dish not yet found says so, and what it will take once it is.
    void tell_hidden(const s_t_create& recipe) {
        ui_food_detailed& food = *game().m_food_detailed;
        std::vector<std::string> needs;
        // Gives texts such as "Salt x2, Meat x1", which are joined below the dish's own
        // description. The counts are the amounts needed, not those still lacking.
        for (const item_ptr& material : materials_of(recipe))
            needs.push_back(fmt::format("{} x{}", material->m_name(), material->m_num));
        const view des(&food, "frame/des/root/des0");
        des.text(fmt::format("{}\n{}", food.m_item->m_des(),
                             config().get_t_language("craft_needs", fmt::format("{}", fmt::join(needs, ", ")))));
        food.show_disabled_button(tr("craft_not_found")).m_on_click.add(this, [] { refuse("craft_found_below"); });
    }

    // One tip serves whatever is short, so the list is not read.
    void tell_missing(const item_list&) override { refuse("100181"); }

    void show_crafted(const item_ptr& product) override { game().m_food_detailed->show(product, false); }

    bool m_was_shown = false;
    bool m_built = false;
    // Filled by build_suits() alone. The recipes point into the configuration's table.
    std::vector<std::pair<const s_t_create*, ref<node>>> m_food_icons;
};

DW_COMPONENT(ui_create_food);

}  // namespace dw
