/*
 * Describes one goblin and offers at most the actions that the caller adds. show must come first,
 * as it fills the pop-up and hides both buttons; a click on the pop-up itself just closes it.
 */
#include "panels/shop/camp/ui_goblin_detailed.h"

#include "panels/shop/shop_panel.h"

namespace dw {

DW_COMPONENT(ui_goblin_detailed);

void ui_goblin_detailed::on_first_enable() {
    view(this).on_click([this] { close(); });
}

void ui_goblin_detailed::show(const s_t_goblins& goblin) {
    const view frame = view(this).show()["frame"];
    // Without this, a button of the previous caller would remain with its old action.
    frame["remove"].hide();
    frame["button"].hide();
    frame["name"].text(goblin.m_name);
    frame["icon"].picture(goblin.m_icon());
    frame["scroll/attr/des"].text(goblin.m_des);
    // Percentages are stored whole and formatted as fractions, so 25 is passed on as 0.25. A bonus
    // of zero hides its line.
    const auto show_bonus = [&](const char* line, const char* key, float percent) {
        frame["scroll/attr"][line].text(tr_with(key, number_text(percent / 100.0, "P1"))).show(percent > 0);
    };
    show_bonus("gold", "t_localization_269", goblin.m_gold);
    show_bonus("iron", "t_localization_270", goblin.m_iron);
    show_bonus("key", "t_localization_531", goblin.m_key);
}

void ui_goblin_detailed::offer(std::string_view path, const std::string& text, const callback& action) {
    view(this, path).show().text(text).on_click(with_sound(ui_sound::k_button, [this, action] {
        // The action runs while the pop-up is still open, and closing comes last.
        action();
        close();
    }));
}

}  // namespace dw
