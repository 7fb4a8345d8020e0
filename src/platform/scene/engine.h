#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/random.h"
#include "platform/scene/service.h"
#include "platform/scene/time.h"

namespace dw {

class component;
class node;
class scheduler;

/// A scene load under way.
struct scene_load {
    std::string m_name;
    float m_progress = 0;  ///< Reaches exactly 1.
    bool m_done = false;   ///< Also set when the scene could not be loaded; that is logged and the old scene stays.
};

/// Owns one running game: its nodes, services, timers and time. There is one at a time, and it leaves nothing behind.
class engine {
public:
    explicit engine(std::uint64_t seed = 1);
    ~engine();
    engine(const engine&) = delete;
    engine& operator=(const engine&) = delete;

    static engine& current();

    /// Runs one frame, in the order told at `phase`. Drawing is not part of it.
    void step(double real_seconds);

    /// Replaces, over the next frames, every root that is not kept alive by the roots of "scene/" + name.
    std::shared_ptr<const scene_load> load_scene(std::string name);
    const std::string& scene_name() const { return m_scene_name; }

    /// The unnamed node above all roots; look things up from here.
    node& root() { return *m_root; }

    /// Tells that the game went to the background (true) or came back (false).
    void set_paused(bool paused);
    event<bool> m_on_pause;

    /// Asks the main loop to end after this frame. `m_on_quit` fires once, while everything still exists.
    void quit();
    bool wants_quit() const { return m_wants_quit; }
    event<> m_on_quit;

    struct frame_time {
        double m_game = 0;
        double m_real = 0;
        float m_delta = 0;
        float m_real_delta = 0;
        float m_scale = 1;
        long m_frame = 0;
    };
    frame_time& time() { return m_time; }
    random_source& random() { return m_random; }
    scheduler& schedule() { return *m_scheduler; }

private:
    friend class component;
    friend class node;
    friend class service;
    friend service* detail::find_service(size_t);
    friend void detail::install_service(size_t, std::unique_ptr<service>);

    struct service_step {
        phase m_phase;
        ref<service> m_owner;
        callback m_step;
    };

    void run_phase(phase when);
    void advance_scene_load();
    void start_components();
    void update_components(std::vector<ref<component>>& list, void (component::*hook)(), const char* hook_name);
    void destroy_doomed();
    void destroy_services();

    frame_time m_time;
    random_source m_random;
    std::unique_ptr<scheduler> m_scheduler;
    std::unique_ptr<node> m_root;

    std::vector<std::unique_ptr<service>> m_services;  ///< By `service_index`.
    std::vector<size_t> m_service_order;
    std::vector<std::shared_ptr<service_step>> m_service_steps;

    std::vector<ref<component>> m_starting;
    std::vector<ref<component>> m_updating;
    std::vector<ref<component>> m_late_updating;
    std::vector<ref<node>> m_doomed_nodes;
    std::vector<ref<component>> m_doomed_components;

    std::vector<std::shared_ptr<scene_load>> m_loads;
    std::string m_scene_name;
    bool m_paused = false;
    bool m_wants_quit = false;
};

}  // namespace dw
