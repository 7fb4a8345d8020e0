/*
 * Writes the returned items into an overlay through a coroutine that yields before each row, while
 * the opening tweens and the sound start at once.
 */
#include "panels/character/smith/decompose_list.h"

#include "core/sys.h"
#include "platform/tween/tween_animation.h"
#include "player/items/item.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

constexpr int k_sound_salvage = 111;

}  // namespace

DW_COMPONENT(decompose_list);

void decompose_list::show(const item_list& items) {
    // A listing still under way is stopped, or its remaining rows would mix with the new ones.
    m_listing.stop();
    m_listing = run(add_rows(items));
    tween_animation::restart_all(owner());
    game().play_sound(k_sound_salvage);
}

// The list is taken by value because the coroutine outlives the call that starts it.
task<> decompose_list::add_rows(item_list items) {
    view(this, "root").clear();
    for (const item_ptr& each : items) {
        co_await next_frame();
        CreateSub(*each);
    }
}

void decompose_list::CreateSub(const item& drop) {
    const view row = view(this, "root").add_row(m_sub);
    row["icon"].picture(drop.get_icon());
    row["scroll/name"].text(fmt::format("{} x{}", drop.m_name(), drop.m_num)).tint(drop.get_quality_color());
}

}  // namespace dw
