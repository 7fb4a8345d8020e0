/*
 * Shows a bar from the start of a scene load until shortly after its end. `start_load_scene`
 * resets and enables the screen, `update` moves the bar each frame, and once the load is done and
 * the bar is full, `m_action`, `on_loaded` and the delayed `end` follow. The derived screens add
 * their own steps through the virtual hooks.
 */
#include "core/loading.h"

#include "core/game.h"
#include "core/message_center.h"
#include "platform/base/memory.h"
#include "platform/scene/engine.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/label.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

constexpr double k_linger_seconds = 1;
constexpr float k_boot_screen_lifetime = 600;

}  // namespace

DW_COMPONENT(starter);
DW_COMPONENT(loading);

void progress_screen::fields(field_list& f) {
    f("progress_bar", m_progress_bar);
    f("text", m_text);
}

void progress_screen::start_load_scene(std::string name) {
    // The previous load may still be lingering; its end must not switch this one off.
    cancel("end");
    owner().set_active(true);
    m_name = std::move(name);
    m_async = engine::current().load_scene(m_name);
    on_load_started();
    set_enabled(true);
    init();
}

void progress_screen::init() {
    m_progress = 0;
    show_progress();
}

void progress_screen::show_progress() {
    m_progress_bar->set_value(m_progress);
    m_text->set_text(fmt::format("Loading...{}%", std::lround(m_progress * 100)));
}

void progress_screen::update() {
    if (!m_async) return;
    // The bar gains at most the frame's time, so even an instant load takes a second to fill it.
    m_progress = std::min(m_async->m_progress, m_progress + delta_time());
    show_progress();
    if (!m_async->m_done || m_progress < 1) return;

    // With the load dropped, `update` returns early while the full bar lingers, so completion runs
    // once.
    m_async = nullptr;
    // Scheduled before the action runs: if the action starts another load, that load's `cancel`
    // finds this end and removes it.
    after("end", k_linger_seconds, [this] { end(); });
    // The member is emptied before the call, so the action can set a new one for a following load.
    if (const callback action = std::exchange(m_action, nullptr)) action();
    on_loaded();
}

void progress_screen::end() {
    set_enabled(false);
    owner().set_active(false);
}

void starter::start() {
    owner().keep_alive();
    start_load_scene("main");
    owner().parent()->destroy(k_boot_screen_lifetime);
}

void loading::on_load_started() { bus().add_message("start_loading"); }

void loading::on_loaded() { ui().prepare_drawing(); }

void loading::end() {
    bus().add_message("end_loading");
    progress_screen::end();
    // What building the place needed only for a while need not stay ours through the fight.
    return_free_memory();
}

}  // namespace dw
