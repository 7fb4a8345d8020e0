#pragma once

#include "panels/character/rules/recipes.h"
#include "ui/framework/view.h"

namespace dw {

/// What the two crafting pages share: a platform for one recipe, its materials, and the button that makes it.
class crafting_page : public component {
public:
    /// Where the two differ in sounds and texts.
    struct voice {
        const char* m_help_title;
        const char* m_help_text;
        const char* m_bag_full_tip;
        int m_select_sound;
        int m_clear_sound;
        int m_craft_sound;
        int m_close_sound;
    };

    explicit crafting_page(const voice& own) : m_voice(own) {}

    void fields(field_list& f) override { f("effect_time", m_effect_time); }
    void methods(method_list& m) override { m("close", this, &crafting_page::close); }
    void on_first_enable() override;
    void on_enable() override;

    void close();

protected:
    /// Appends a cell for the recipe to `root`, and answers the icon of `product` in it.
    view add_recipe(view root, const item_ptr& product);
    /// Flies the recipe's icon to the platform and puts the recipe there.
    void choose(const s_t_create& recipe, view icon);

private:
    virtual void show_suits() = 0;
    virtual void tell_missing(const item_list& missing) = 0;
    virtual void show_crafted(const item_ptr& product) = 0;

    /// Null empties the platform.
    void show_item(const s_t_create* recipe);
    void show_materials(const item_list& materials);
    void forge(const s_t_create& recipe);

    const voice& m_voice;
    float m_effect_time = 1;
};

}  // namespace dw
