/*
 * Runs the timers and coroutines that objects own, once per step: timers first, then each routine
 * whose wait is over. Stopping or cancelling only marks an entry, and the step removes marked
 * entries when its loops are done, so callbacks may start, stop and cancel freely while the lists
 * are walked. A routine is parked with a test and the current frame number, and is resumed in a
 * later frame in which the test holds.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/scene/engine.h"

namespace dw {
namespace {

/// Sixty steps of 1/60 s must count as a second, however the sum was rounded.
constexpr double k_tolerance = 1e-5;
// Keeps a repeating timer from having period 0, which marks a timer that fires once.
constexpr double k_shortest_period = 1e-3;

scheduler& current() { return engine::current().schedule(); }

}  // namespace

routine scheduler::run(const object& owner, task<> steps) {
    // The entry lives on the heap, so this reference holds even if the routine starts others and
    // the list grows.
    running_routine& entry = *m_routines.emplace_back(std::make_unique<running_routine>(owner, std::move(steps)));
    entry.m_waiter = entry.m_steps.m_frame;
    resume(entry);
    return routine(entry);
}

void scheduler::stop_routines(const object& owner) {
    // Marks only: the caller may be one of these routines, whose frame must not be destroyed while
    // it runs.
    for (const auto& entry : m_routines) entry->m_over |= entry->m_owner == &owner;
}

void scheduler::suspend(std::coroutine_handle<> waiter, std::function<bool()> ready) {
    m_running->m_waiter = waiter;
    m_running->m_ready = std::move(ready);
    m_running->m_waiting_since = frame_count();
}

void scheduler::resume(running_routine& entry) {
    // Saved and restored because a routine can start another one, which runs inside this call
    // until its first wait.
    running_routine* const outer = std::exchange(m_running, &entry);
    entry.m_waiter.resume();
    m_running = outer;
    if (!entry.m_steps.m_frame.done()) return;
    entry.m_over = true;
    // The task keeps an exception that ended it; taking the result throws it here, under the
    // guard.
    guarded("a routine", [&] { entry.m_steps.await_resume(); });
}

void scheduler::fire_timers() {
    const double now = precise_game_time() + k_tolerance;
    const long frame = frame_count();
    for (size_t i = 0; i < m_timers.size(); ++i) {
        timer& entry = *m_timers[i];
        // Catches up after a long frame: due at 1.0 with period 0.25 and now at 1.6, it fires for
        // 1.0, 1.25 and 1.5 and is next due at 1.75. The owner is tested each round, so a callback
        // that cancels its own timer ends this at once.
        while (entry.m_due <= now && entry.m_owner && entry.m_frame != frame) {
            // Counted from the last due time and not from now, so delays do not add up.
            entry.m_due += entry.m_period;
            if (entry.m_period == 0) entry.m_owner = nullptr;
            guarded(entry.m_name.empty() ? "a timer" : std::string_view(entry.m_name), entry.m_call);
        }
    }
    std::erase_if(m_timers, [](const auto& entry) { return !entry->m_owner; });
}

void scheduler::step() {
    fire_timers();
    for (size_t i = 0; i < m_routines.size(); ++i) {
        running_routine& entry = *m_routines[i];
        if (entry.m_over || !entry.m_owner || entry.m_waiting_since == frame_count()) continue;
        bool ready = false;
        // A test that throws ends its routine.
        entry.m_over = !guarded("a routine's wait", [&] { ready = entry.m_ready(); });
        if (ready) resume(entry);
    }
    // A coroutine's locals may start other routines as they die, so the ended ones leave the list first.
    std::vector<std::unique_ptr<running_routine>> ended;
    for (auto& entry : m_routines) {
        if (entry->m_over || !entry->m_owner) ended.push_back(std::move(entry));
    }
    std::erase(m_routines, nullptr);
}

bool routine::is_running() const { return m_running && !m_running->m_over && m_running->m_owner; }

void routine::stop() {
    if (m_running) m_running->m_over = true;
}

void object::after(std::string_view name, double delay, callback call) {
    current().add({this, std::string(name), precise_game_time() + delay, 0, frame_count(), std::move(call)});
}

void object::every(std::string_view name, double first, double period, callback call) {
    current().add({this, std::string(name), precise_game_time() + std::max(first, 0.0),
                   std::max(period, k_shortest_period), frame_count(), std::move(call)});
}

void object::cancel(std::string_view name) {
    for (const auto& entry : current().timers()) {
        if (entry->m_owner == this && entry->m_name == name) entry->m_owner = nullptr;
    }
}

void object::cancel_timers() {
    for (const auto& entry : current().timers()) {
        if (entry->m_owner == this) entry->m_owner = nullptr;
    }
}

bool object::is_scheduled(std::string_view name) const {
    return std::ranges::any_of(current().timers(),
                               [&](const auto& entry) { return entry->m_owner == this && entry->m_name == name; });
}

routine object::run(task<> steps) { return current().run(*this, std::move(steps)); }

void object::stop_routines() { current().stop_routines(*this); }

void until::await_suspend(std::coroutine_handle<> waiter) { current().suspend(waiter, std::move(m_test)); }

until next_frame() {
    return until([] { return true; });
}

until seconds(double game_seconds) {
    // The end is fixed when seconds() is called, not when the result is awaited.
    return until([due = precise_game_time() + game_seconds - k_tolerance] { return precise_game_time() >= due; });
}

until real_seconds(double seconds) {
    return until([due = real_time() + seconds - k_tolerance] { return real_time() >= due; });
}

}  // namespace dw
