#pragma once

#include <functional>
#include <vector>

#include "platform/base/fault.h"
#include "platform/base/ref.h"

namespace dw {

/// A callable without arguments or result.
using callback = std::function<void()>;

/// A list of listeners. Each has an owner and is never called once that is gone, so it may capture its owner's `this`.
/// Firing calls a copy of the list, so a listener may change it; one that fails is logged and the rest go on.
template <class... Args>
class event {
public:
    using listener = std::function<void(Args...)>;

    void add(const tracked* owner, listener call) {
        std::erase_if(m_listeners, [](const entry& each) { return !each.m_owner.alive(); });
        m_listeners.push_back({owner->token(), std::move(call)});
    }

    /// Makes `call` the only listener.
    void set(const tracked* owner, listener call) {
        clear();
        add(owner, std::move(call));
    }

    void remove(const tracked* owner) {
        std::erase_if(m_listeners,
                      [&](const entry& each) { return each.m_owner.m_counter == owner->token().m_counter; });
    }

    void clear() { m_listeners.clear(); }
    bool empty() const { return m_listeners.empty(); }

    void operator()(Args... args) const {
        for (const entry& each : std::vector<entry>(m_listeners)) {
            if (each.m_owner.alive() && each.m_call) guarded("a listener", [&] { each.m_call(args...); });
        }
    }

private:
    struct entry {
        life_token m_owner;
        listener m_call;
    };
    std::vector<entry> m_listeners;
};

}  // namespace dw
