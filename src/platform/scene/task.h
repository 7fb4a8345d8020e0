#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

// Coroutines for steps that wait:
//
//     task<bool> ui_login::connect() { co_await seconds(1); co_return true; }
//     run(connect());
//
// Take parameters by value. GCC 12 frees an aggregate or a closure twice when it is built inside a `co_await`
// expression: name such arguments first, or let the closure capture by reference only.

namespace dw {

namespace detail {

template <class T>
struct task_result {
    std::optional<T> m_value;
    void return_value(T value) { m_value = std::move(value); }
    T take() {
        if (!m_value) throw std::logic_error("a task's result was taken before it was given");
        return std::move(*m_value);
    }
};

template <>
struct task_result<void> {
    void return_void() {}
    void take() {}
};

}  // namespace detail

/// A coroutine that does nothing until it is awaited or given to `object::run`. A fault inside reaches who awaits it.
template <class T = void>
class [[nodiscard]] task {
public:
    struct promise_type : detail::task_result<T> {
        std::coroutine_handle<> m_caller = std::noop_coroutine();
        std::exception_ptr m_error;

        struct back_to_caller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().m_caller;
            }
        };

        task get_return_object() { return task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        back_to_caller final_suspend() noexcept { return {}; }
        void unhandled_exception() { m_error = std::current_exception(); }
    };

    task(task&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    ~task() {
        if (m_frame) m_frame.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        m_frame.promise().m_caller = caller;
        return m_frame;
    }
    T await_resume() {
        if (m_frame.promise().m_error) std::rethrow_exception(m_frame.promise().m_error);
        return m_frame.promise().take();
    }

private:
    friend class scheduler;
    explicit task(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}
    std::coroutine_handle<promise_type> m_frame;
};

/// `co_await until(test)` resumes in the first later frame in which the test holds.
class [[nodiscard]] until {
public:
    explicit until(std::function<bool()> test) : m_test(std::move(test)) {}

    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume() const {}

private:
    std::function<bool()> m_test;
};

until next_frame();
until seconds(double game_seconds);
until real_seconds(double seconds);

}  // namespace dw
