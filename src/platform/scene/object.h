#pragma once

#include <string_view>

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/scene/task.h"

namespace dw {

struct running_routine;

/// A handle to a running coroutine.
class routine {
public:
    routine() = default;
    explicit routine(ref<running_routine> running) : m_running(running) {}

    bool is_running() const;

    /// The coroutine is not resumed again. Harmless on one that has ended.
    void stop();

private:
    ref<running_routine> m_running;
};

/// Base of nodes, components and services: something that handles can point at and that owns timers and coroutines.
/// These count game time, go on while a node is hidden, and die with their owner, so they may capture `this`.
class object : public tracked {
public:
    virtual ~object() = default;

    /// Calls once, `delay` seconds from now and in a later frame at the earliest.
    void after(double delay, callback call) { after("", delay, std::move(call)); }
    void after(std::string_view name, double delay, callback call);

    /// Calls after `first` seconds and then every `period` seconds, without drift.
    void every(std::string_view name, double first, double period, callback call);

    /// Drops this object's timers of that name.
    void cancel(std::string_view name);
    void cancel_timers();
    bool is_scheduled(std::string_view name) const;

    /// Runs a coroutine at once, up to its first wait.
    routine run(task<> steps);

    /// The same for a coroutine lambda, whose captures are kept for as long as it runs.
    template <std::invocable Lambda>
    routine run(Lambda lambda) {
        return run([](Lambda kept) -> task<> { co_await kept(); }(std::move(lambda)));
    }

    void stop_routines();
};

}  // namespace dw
