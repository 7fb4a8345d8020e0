/*
 * Runs what lies over the game during stories and tutorials: a skip button that unlocks after a
 * countdown, the start of the main story, guide pages and single pictures. The countdown restarts
 * whenever the button is enabled. A tutorial picture pauses play from show to hide, whereas the
 * guide pages leave it alone.
 */
#include "ui/panels/ui_guide.h"

#include "core/data/game_data.h"
#include "platform/assets/assets.h"
#include "platform/widgets/image.h"
#include "ui/framework/view.h"
#include "world/story/story_manager.h"

namespace dw {

DW_COMPONENT(ui_skip_story);
DW_COMPONENT(ui_story);
DW_COMPONENT(ui_guide);
DW_COMPONENT(ui_guide_image);

void ui_skip_story::on_first_enable() {
    view(this).on_click([] { story_manager::_instance->GotoIngoreLabel(); });
}

void ui_skip_story::on_enable() {
    m_time = config().get_const_float("jump_guide");
    show_time();
}

void ui_skip_story::update() {
    if (m_time <= 0) return;
    m_time -= delta_time();
    show_time();
}

void ui_skip_story::show_time() {
    // The last second is cut off: with 1.2 left the button still waits, while at 1.0 the time
    // drops to 0, the button unlocks and update has nothing more to do.
    const bool waiting = m_time > 1;
    if (!waiting) m_time = 0;
    // An invisible figure keeps the caption from jumping.
    const std::string seconds_left = waiting ? std::to_string(to_int(m_time)) : "<color=#ffffff00>0</color>";
    view(this, "time").text(config().get_t_language(m_localization, seconds_left));
    get<button>()->set_interactable(!waiting);
}

void ui_story::show_story() { story_manager::_instance->talk("main_story"); }

void ui_guide::on_first_enable() {
    for (const char* page : {"main", "task"}) view(this, page).picture(config().get_language_texture("main_guide"));
}

button& ui_guide::show(std::string_view name) {
    const view page = view(this, name);
    // This also hides "close", which is a child too, so it has to be shown again afterwards.
    for (node* each : owner().children()) each->set_active(each == &*page);
    button& close = view(this).show()["close"].show().as<button>();
    close.m_on_click.set(this, [this] { view(this).hide(); });
    return close;
}

void ui_guide_image::show(const std::string& path) {
    // A picture without words serves every language from where it is.
    const std::string picture = use<assets>().exists(path) ? path : config().get_language_texture(path);
    // Reached when neither the plain path nor the one for the language exists. The message names
    // the path the caller gave.
    if (!use<assets>().exists(picture)) fail("图片不存在：{}", path);
    m_image->set_picture(picture);
    m_image->use_picture_size();
    view(this).show();
    pause_play(true);
}

void ui_guide_image::hide() {
    view(this).hide();
    pause_play(false);
}

}  // namespace dw
