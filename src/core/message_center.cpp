/*
 * Queues messages and delayed actions and works them off once a frame in `handle_message`: delayed
 * actions first, then due messages, then net messages. New messages collect in `m_temp_messages`
 * and join the queue at the start of the next round. Handlers and actions may call back into the
 * bus while it walks its lists, so removal only clears entries, and a sweep outside the walk
 * erases them.
 */
#include "core/message_center.h"

#include <algorithm>

#include "core/sys.h"

namespace dw {

DW_COMPONENT(cmessage_center);

void cmessage_center::on_create() {
    // A later instance destroys itself and leaves the first in place.
    if (_instance) return owner().destroy();
    _instance = this;
    owner().keep_alive();
}

void cmessage_center::add_handle(ref<IMessage> handler) {
    if (std::ranges::find(m_handles, handler) == m_handles.end()) m_handles.push_back(handler);
}

// Entries are only emptied here and swept before the next delivery, so a walk that is under way skips nobody.
void cmessage_center::remove_handle(const IMessage* handler) {
    for (ref<IMessage>& each : m_handles) {
        if (each == handler) each = nullptr;
    }
}

void cmessage_center::add_delay_action(std::string name, float delay, callback action) {
    add_delay_action(this, std::move(name), delay, std::move(action));
}

void cmessage_center::add_delay_action(const tracked* owner, std::string name, float delay, callback action) {
    // The token ties the action to its owner's life without keeping the owner alive.
    m_delay_actions.push_back({std::move(name), delay, std::move(action), owner->token()});
}

void cmessage_center::remove_delay_action(std::string_view name) {
    for (s_delay_action& each : m_delay_actions) {
        if (each.m_type == name) each.m_owner = {};
    }
}

void cmessage_center::clear_all_delay_action() {
    for (s_delay_action& each : m_delay_actions) each.m_owner = {};
}

int cmessage_center::get_message_num(std::string_view name) const {
    return static_cast<int>(std::ranges::count(m_messages, name, &s_message::m_type));
}

void cmessage_center::handle_message() {
    std::ranges::move(std::exchange(m_temp_messages, {}), std::back_inserter(m_messages));
    // During loading nothing is delivered and no delay counts down, but new messages have already
    // joined the queue in their order.
    if (sys::_instance && sys::_instance->m_is_loading) return;

    std::erase(m_handles, nullptr);
    run_delay_actions();
    deliver_messages();
    while (!m_net_messages.empty()) {
        const s_net_message first = std::move(m_net_messages.front());
        // Taken out before delivery, so a handler may add net messages; those are still delivered
        // in this loop.
        m_net_messages.erase(m_net_messages.begin());
        tell_handlers(first.m_des, [&](IMessage& handler) { handler.net_message(first); });
    }
}

void cmessage_center::run_delay_actions() {
    // Walks by index because an action may add another and make the vector reallocate.
    for (size_t i = 0; i < m_delay_actions.size(); ++i) {
        s_delay_action& entry = m_delay_actions[i];
        if (!entry.m_owner.alive()) continue;
        // The frame that uses up the time does not run the action. At 0.02 seconds a frame, a
        // delay of 0.05 falls to 0.03, 0.01 and -0.01, and the fourth frame runs it.
        if (entry.m_time > 0) {
            entry.m_time -= delta_time();
            continue;
        }
        // Moving the entry out keeps the action valid if the vector grows, and leaves a cleared
        // owner behind for the sweep below.
        const s_delay_action due = std::exchange(entry, {});
        if (due.m_action) guarded(fmt::format("the delayed action \"{}\"", due.m_type), due.m_action);
    }
    std::erase_if(m_delay_actions, [](const s_delay_action& each) { return !each.m_owner.alive(); });
}

void cmessage_center::deliver_messages() {
    for (size_t i = 0; i < m_messages.size();) {
        s_message& entry = m_messages[i];
        if (entry.time > 0) {
            entry.time -= delta_time();
            ++i;
            continue;
        }
        // `entry` stays valid through the calls, since handlers post into the other list.
        tell_handlers(entry.m_type, [&](IMessage& handler) { handler.message(entry); });
        // The next message slides into this index, so `i` stays as it is.
        m_messages.erase(m_messages.begin() + static_cast<ptrdiff_t>(i));
    }
}

template <class Call>
void cmessage_center::tell_handlers(std::string_view what, Call call) {
    for (size_t i = 0; i < m_handles.size(); ++i) {
        // Removed or destroyed handlers read as null here. Each call is guarded by itself, so one
        // that fails does not keep the message from the rest.
        if (IMessage* handler = m_handles[i].get()) guarded(what, [&] { call(*handler); });
    }
}

}  // namespace dw
