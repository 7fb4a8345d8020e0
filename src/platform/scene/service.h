#pragma once

#include <memory>
#include <typeinfo>

#include "platform/scene/object.h"

namespace dw {

/// The places in a frame where services work, in their order. Components start and update, and timers and coroutines
/// run, between `input` and `tween`; late updates run between `physics` and `layout`; destruction comes last.
enum class phase { network, input, tween, navigation, animation, physics, layout, effects, audio };

/// Something that a running game has one of. The engine owns it and destroys it after the last node.
class service : public object {
protected:
    /// Has `step` called once a frame, for as long as this service lives.
    void each_frame(phase when, callback step);
};

namespace detail {

size_t next_service_index();
service* find_service(size_t index);
void install_service(size_t index, std::unique_ptr<service> instance);

template <class T>
size_t service_index() {
    static const size_t index = next_service_index();
    return index;
}

}  // namespace detail

/// Hands the running game its `T`, before anything uses one: `provide<http_client>(std::make_unique<curl_client>())`.
template <class T, class Actual>
Actual& provide(std::unique_ptr<Actual> instance) {
    Actual& provided = *instance;
    detail::install_service(detail::service_index<T>(), std::move(instance));
    return provided;
}

/// The running game's `T`, or null when there is none (yet, or any more).
template <class T>
T* try_use() {
    return static_cast<T*>(detail::find_service(detail::service_index<T>()));
}

/// The running game's `T`. One that needs no arguments is made on first use.
template <class T>
T& use() {
    if (T* existing = try_use<T>()) return *existing;
    if constexpr (std::is_default_constructible_v<T>) {
        return provide<T>(std::make_unique<T>());
    } else {
        fail("the service {} was not provided", typeid(T).name());
    }
}

}  // namespace dw
