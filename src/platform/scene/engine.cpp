/*
 * Runs one game frame by frame and tears it down in a fixed order. step clamps the time, advances
 * a waiting scene load, then alternates the services' phases with the start, update and
 * late_update hooks of components. Newly live components wait in m_starting and doomed objects in
 * lists of their own; step works these off at set points, so that a hook does not disturb a list
 * being walked. The free functions at the end reach the running game through g_current.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/scene/node.h"
#include "platform/scene/node_template.h"
#include "platform/scene/scheduler.h"

namespace dw {
namespace {

/// A longer frame (a stall, a debugger) counts as this long, so that nothing jumps through a wall.
constexpr double k_longest_step = 0.25;

engine* g_current = nullptr;

}  // namespace

engine::engine(std::uint64_t seed) : m_random(seed), m_scheduler(std::make_unique<scheduler>()), m_root(new node("")) {
    // Throwing here does not run ~engine, so g_current goes on pointing at the game that was
    // already running.
    if (g_current) fail("a game is already running in this process");
    g_current = this;
    m_root->m_is_top = m_root->m_active_in_tree = m_root->m_in_scene = true;
}

engine::~engine() {
    // Hooks that run during the destruction may add new roots, so this repeats until none is left.
    while (m_root->child_count() > 0) {
        m_root->destroy_children();
        destroy_doomed();
    }
    destroy_doomed();
    // Waiting coroutines hold requests and assets, which must go before the services that made them.
    std::exchange(m_scheduler, std::make_unique<scheduler>()).reset();
    destroy_services();
    m_scheduler.reset();
    g_current = nullptr;
}

engine& engine::current() {
    if (!g_current) fail("no game is running");
    return *g_current;
}

// Goes backwards through the order of installation. A service leaves its slot and the list before
// its destructor runs, so find_service no longer returns it, and one installed meanwhile is simply
// taken next.
void engine::destroy_services() {
    while (!m_service_order.empty()) {
        const auto last = std::move(m_services[m_service_order.back()]);
        m_service_order.pop_back();
    }
}

void engine::step(double real_seconds) {
    // A stall of 2 seconds at a scale of 0.5 moves real time by 0.25 and game time by 0.125.
    const double real_step = std::clamp(real_seconds, 0.0, k_longest_step);
    ++m_time.m_frame;
    m_time.m_real += real_step;
    m_time.m_game += real_step * m_time.m_scale;
    m_time.m_real_delta = static_cast<float>(real_step);
    m_time.m_delta = static_cast<float>(real_step * m_time.m_scale);

    advance_scene_load();
    start_components();
    run_phase(phase::network);
    run_phase(phase::input);
    start_components();
    update_components(m_updating, &component::update, "update");
    m_scheduler->step();
    for (const phase each : {phase::tween, phase::navigation, phase::animation, phase::physics}) run_phase(each);
    start_components();
    update_components(m_late_updating, &component::late_update, "late_update");
    destroy_doomed();
    for (const phase each : {phase::layout, phase::effects, phase::audio}) run_phase(each);
    destroy_doomed();
}

void engine::run_phase(phase when) {
    // Goes by index because a step may call each_frame and grow the vector; entry stays valid, as
    // the vector holds only pointers to the steps.
    for (size_t i = 0; i < m_service_steps.size(); ++i) {
        const service_step& entry = *m_service_steps[i];
        if (entry.m_phase == when && entry.m_owner) guarded("a service", entry.m_step);
    }
}

void engine::start_components() {
    const auto enlist = [](std::vector<ref<component>>& list, component& added) {
        const auto earlier = [&](const ref<component>& other) {
            return other && other->type().m_update_order <= added.type().m_update_order;
        };
        // Searches from the back for the last entry that updates no later. Among orders 0, 0, 10 a
        // new 0 lands just before the 10, so equals keep the order in which they started.
        list.insert(std::find_if(list.rbegin(), list.rend(), earlier).base(), added);
    };
    // A start hook may make further components live; they join the end of m_starting and are
    // started in this same pass.
    for (size_t i = 0; i < m_starting.size(); ++i) {
        component* const starting = m_starting[i].get();
        if (!starting || starting->m_started || !starting->is_live()) continue;
        starting->m_started = true;
        if (starting->type().m_updates) enlist(m_updating, *starting);
        if (starting->type().m_late_updates) enlist(m_late_updating, *starting);
        starting->tell(&component::start, "start");
    }
    // Entries skipped because they were not live go too; refresh_live queues them again when they
    // next become live.
    m_starting.clear();
}

void engine::update_components(std::vector<ref<component>>& list, void (component::*hook)(), const char* hook_name) {
    std::erase(list, nullptr);
    for (const ref<component>& entry : list) {
        if (entry->is_live() && !entry->is_doomed()) entry->tell(hook, hook_name);
    }
}

void engine::destroy_doomed() {
    while (!m_doomed_nodes.empty() || !m_doomed_components.empty()) {
        // Emptied before the work, since on_destroy may doom more; the outer loop takes those.
        for (const ref<component>& doomed : std::exchange(m_doomed_components, {})) {
            if (doomed) doomed->owner().remove_now(*doomed);
        }
        node::destroy_now(std::exchange(m_doomed_nodes, {}));
    }
}

std::shared_ptr<const scene_load> engine::load_scene(std::string name) {
    return m_loads.emplace_back(std::make_shared<scene_load>(std::move(name)));
}

// A load takes two frames: one reads the scene, the next puts it in place.
void engine::advance_scene_load() {
    if (m_loads.empty()) return;
    const std::shared_ptr<scene_load> load = m_loads.front();
    std::shared_ptr<node_template> scene;
    guarded("loading a scene", [&] { scene = node_template::require("scene/" + load->m_name); });
    // Only a scene that was read waits a frame at 0.5. A failed read falls through, so that the
    // load still ends as done and leaves the queue.
    if (scene && load->m_progress == 0) {
        load->m_progress = 0.5F;
        return;
    }
    m_loads.erase(m_loads.begin());
    load->m_progress = 1;
    load->m_done = true;
    if (!scene) return;
    for (node* old_root : m_root->children()) {
        if (!old_root->m_kept_alive) old_root->destroy();
    }
    // Done now rather than at the end of the frame, so that the old roots are gone before the new
    // scene's components are created.
    destroy_doomed();
    m_scene_name = load->m_name;
    guarded("loading a scene", [&] { scene->prototype().clone_children_as_roots(); });
}

void engine::set_paused(bool paused) {
    if (std::exchange(m_paused, paused) != paused) m_on_pause(paused);
}

void engine::quit() {
    if (!std::exchange(m_wants_quit, true)) m_on_quit();
}

void service::each_frame(phase when, callback step) {
    engine::current().m_service_steps.push_back(std::make_shared<engine::service_step>(when, this, std::move(step)));
}

size_t detail::next_service_index() {
    static size_t count = 0;
    return count++;
}

service* detail::find_service(size_t index) {
    return g_current && index < g_current->m_services.size() ? g_current->m_services[index].get() : nullptr;
}

void detail::install_service(size_t index, std::unique_ptr<service> instance) {
    engine& running = engine::current();
    if (find_service(index)) fail("a service was provided after its first use");
    // Grows but never shrinks: index 7 in a vector of 3 makes 8 slots, with 3 to 6 left null,
    // while index 2 changes nothing.
    running.m_services.resize(std::max(running.m_services.size(), index + 1));
    running.m_services[index] = std::move(instance);
    running.m_service_order.push_back(index);
}

random_source& game_random() { return engine::current().random(); }

float delta_time() { return engine::current().time().m_delta; }
float game_time() { return static_cast<float>(precise_game_time()); }
double precise_game_time() { return engine::current().time().m_game; }
float real_delta_time() { return engine::current().time().m_real_delta; }
double real_time() { return engine::current().time().m_real; }
long frame_count() { return engine::current().time().m_frame; }
float time_scale() { return engine::current().time().m_scale; }
// The comparison also turns NaN into 0. At 0 game time stands still while real time runs on.
void set_time_scale(float scale) { engine::current().time().m_scale = scale > 0 ? scale : 0; }

}  // namespace dw
