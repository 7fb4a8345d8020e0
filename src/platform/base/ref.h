#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace dw {

/// Answers whether something still exists: a counter that outlives the thing, and the value it had in its time.
struct life_token {
    const std::uint32_t* m_counter = nullptr;
    std::uint32_t m_generation = 0;

    bool alive() const { return m_counter && *m_counter == m_generation; }
};

/// Base of whatever a `ref` can point at. Main thread only.
class tracked {
public:
    tracked(const tracked&) = delete;
    tracked& operator=(const tracked&) = delete;

    life_token token() const { return {m_counter, *m_counter}; }

protected:
    tracked();
    ~tracked();

private:
    std::uint32_t* m_counter;
};

[[noreturn]] void fail_dead_ref(bool was_set, const char* accessor);

/// A weak handle. It turns false when its object is destroyed, and using it then throws a `fault`.
/// Whatever outlives a call holds one of these; within a call a plain reference is safe, as destruction is deferred.
/// `T` may be incomplete wherever the handle is only stored, copied or tested.
template <class T>
class ref {
public:
    ref() = default;
    ref(std::nullptr_t) {}
    ref(T* target) : m_target(target), m_token(target ? target->token() : life_token{}) {}
    ref(T& target) : ref(&target) {}

    /// A handle to an interface of an object, alive as long as the object is.
    ref(T* facet, life_token token) : m_target(facet), m_token(facet ? token : life_token{}) {}

    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) ref(const ref<U>& other)
        : ref(other.get(), other.token()) {}

    /// The object, or null when there is none or it is gone.
    T* get() const { return m_token.alive() ? m_target : nullptr; }
    explicit operator bool() const { return m_token.alive(); }

    T* operator->() const {
        if (m_target == nullptr || !m_token.alive()) fail_dead_ref(m_target != nullptr, __PRETTY_FUNCTION__);
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a `U`; empty when it is not one.
    template <class U>
    ref<U> as() const {
        return {dynamic_cast<U*>(get()), m_token};
    }

    life_token token() const { return m_token; }

    /// Handles compare by identity; a dead one equals an empty one.
    friend bool operator==(const ref& a, const ref& b) { return a.get() == b.get(); }
    friend bool operator==(const ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const ref& a, std::nullptr_t) { return !a; }

private:
    T* m_target = nullptr;
    life_token m_token;
};

}  // namespace dw
