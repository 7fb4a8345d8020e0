#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object.h"

namespace dw {

/// A coroutine that an object runs, and what it waits for. It ends with its owner.
struct running_routine : tracked {
    running_routine(const object& owner, task<> steps) : m_owner(owner), m_steps(std::move(steps)) {}

    ref<const object> m_owner;
    task<> m_steps;
    std::coroutine_handle<> m_waiter;  ///< The innermost coroutine, which is the one to resume.
    std::function<bool()> m_ready;
    long m_waiting_since = 0;
    bool m_over = false;
};

/// The timers and coroutines of all objects. Reached through `object`.
class scheduler {
public:
    struct timer {
        ref<const object> m_owner;
        std::string m_name;
        double m_due = 0;
        double m_period = 0;  ///< 0 for a timer that fires once.
        long m_frame = 0;     ///< The frame that made it, in which it never fires.
        callback m_call;
    };

    void add(timer entry) { m_timers.push_back(std::make_unique<timer>(std::move(entry))); }
    const std::vector<std::unique_ptr<timer>>& timers() const { return m_timers; }

    routine run(const object& owner, task<> steps);
    void stop_routines(const object& owner);

    /// Parks the routine that is running now.
    void suspend(std::coroutine_handle<> waiter, std::function<bool()> ready);

    void step();

private:
    void fire_timers();
    void resume(running_routine& entry);

    std::vector<std::unique_ptr<timer>> m_timers;
    std::vector<std::unique_ptr<running_routine>> m_routines;
    running_routine* m_running = nullptr;
};

}  // namespace dw
