/*
 * Draws the bench that the enhance and star pages share. show_on_bench fills the picture, name and
 * stars, and show_next_step sets the present values beside those after the step. celebrate belongs
 * after both, as it flashes the icon copy that show_on_bench has set and pulses the figures
 * already drawn.
 */
#include "panels/character/smith/workbench.h"

#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "platform/base/random.h"
#include "platform/tween/tween.h"
#include "platform/widgets/image.h"

namespace dw {
namespace {

constexpr float k_glow_strength = 0.55F;
constexpr float k_figure_punch = 0.3F;

}  // namespace

void show_on_bench(view bench, const item_ptr& piece) {
    // The white fallback is never shown: it avoids reading a null piece, and the empty bench takes
    // its border from the theme.
    const color quality = quality_color(piece ? piece->m_t_item->m_quality : e_item_white);
    image& frame = bench["platform/frame"].as<image>();
    frame.m_border = piece ? quality : theme_color("border");
    frame.m_glow = piece ? color(vec3(quality), k_glow_strength) : color(0);

    bench["hint"].show(!piece);
    for (const char* part : {"icon", "name", "star"}) bench[part].show(piece != nullptr);
    if (!piece) return;
    bench["icon"].picture(piece->get_icon());
    bench["icon/effect"].picture(piece->get_icon());
    bench["name"].text(piece->m_name()).tint(quality);
    show_stars(bench["star"], piece->m_equip->m_star, need(piece->m_equip->m_t_item_quality).m_star_max);
}

void show_next_step(view bench, const item_ptr& piece, int level, int star, bool at_max) {
    for (const e_unit_attribute att : k_sheet_attributes) {
        const float now = piece ? piece->m_equip->get_att(att, true) : 0;
        const view row = bench["attr"][att].show(now != 0);
        row["name"].text(attribute_name(att));
        const std::string shown_now = now == 0 ? "????" : attribute_text(att, now);
        row["now"].text(shown_now);
        // A null piece has now at 0 and ends up here, so the other branch can use piece without a
        // test.
        if (now == 0 || at_max) {
            row["next"].text(now == 0 ? "????" : "Max").tint(theme_color("good"));
        } else {
            // A figure that the step leaves as it is shown in plain ink, so that only what rises looks gained.
            const std::string shown_next = attribute_text(att, piece->m_equip->get_att(att, true, level, star));
            row["next"].text(shown_next).tint(theme_color(shown_next == shown_now ? "text" : "good"));
        }
    }
}

void show_stars(view row, int lit, int most) {
    // With 5 children, lit 2 and most 3, the first two are gold, the third is shown without gold
    // and the last two are hidden.
    for (int star = 0; star < row->child_count(); ++star) row[star].show(star < most)["gold"].show(star < lit);
}

void celebrate(view bench) {
    game().play_sound(random_float() < 0.5F ? page_sound::k_anvil : page_sound::k_anvil_twice);
    const view flash = bench["icon/effect"].show();
    tween::pulse(*flash).then([flash] { flash.hide(); });
    for (const e_unit_attribute att : k_sheet_attributes) {
        for (const char* figure : {"now", "next"}) tween::pulse(*bench["attr"][att][figure], k_figure_punch);
    }
}

}  // namespace dw
