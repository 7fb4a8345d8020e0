#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace dw {

/// One payload list of a message. Reading past its end is a `fault`, so a handler given too little is logged and
/// skipped.
template <class T>
class payload : public std::vector<T> {
public:
    using std::vector<T>::vector;

    T operator[](size_t index) const {
        if (index >= this->size()) fail("the message has no payload entry {}", index);
        return this->at(index);
    }
};

/// A named message with positional payloads: `bus().add_message({.m_type = "shake_cam", .m_floats = {0.3F}})`.
struct s_message {
    std::string m_type;
    float time = 0;  ///< Seconds of game time to wait before delivery.
    payload<float> m_floats;
    payload<int> m_ints;
    payload<std::string> m_string;
    payload<ref<object>> m_object;  ///< Read with `m_object[0].as<unit>()`.
    payload<std::int64_t> m_long;
    payload<bool> m_bools;
    payload<std::string> m_values;
};

struct s_net_message {
    std::string m_des;
    float time = 0;
    std::vector<std::uint8_t> m_byte;
};

/// What a component implements to hear the bus.
class IMessage {
public:
    virtual void message(const s_message& message) = 0;
    virtual void net_message(const s_net_message&) {}

protected:
    ~IMessage() = default;
};

/// An action waiting for its time; a cleared owner cancels it.
struct s_delay_action {
    std::string m_type;
    float m_time = 0;
    callback m_action;
    life_token m_owner;
};

/// The message bus. Once a frame it runs its due delayed actions and gives each due message to every handler, in the
/// order in which they registered. What is posted meanwhile waits for the next frame.
class cmessage_center : public component {
public:
    static constexpr int k_update_order = -1;
    static inline ref<cmessage_center> _instance;

    void on_create() override;
    void update() override { handle_message(); }

    /// A handler is registered once however often it asks, and drops out by itself when it is destroyed.
    template <class Handler>
    void add_handle(Handler* handler) {
        if (handler) add_handle(ref<IMessage>(handler, handler->token()));
    }
    void remove_handle(const IMessage* handler);

    void add_message(s_message message) { m_temp_messages.push_back(std::move(message)); }
    template <std::convertible_to<std::string_view> Name>
    void add_message(const Name& name) {
        add_message(s_message{.m_type = std::string(name)});
    }
    void add_net_message(s_net_message message) { m_net_messages.push_back(std::move(message)); }

    /// Runs `action` one frame after `delay` seconds of game time have run out. Names need not be unique.
    void add_delay_action(std::string name, float delay, callback action);

    /// The same, but dropped when `owner` is destroyed, so the action may capture it.
    void add_delay_action(const tracked* owner, std::string name, float delay, callback action);
    void remove_delay_action(std::string_view name);
    void clear_all_delay_action();

    /// How many messages of that name wait in the queue; those posted since the last delivery do not count yet.
    int get_message_num(std::string_view name) const;

    void handle_message();

private:
    void add_handle(ref<IMessage> handler);
    void run_delay_actions();
    void deliver_messages();
    template <class Call>
    void tell_handlers(std::string_view what, Call call);

    std::vector<s_message> m_messages;
    std::vector<s_net_message> m_net_messages;
    std::vector<ref<IMessage>> m_handles;
    std::vector<s_message> m_temp_messages;
    std::vector<s_delay_action> m_delay_actions;
};

}  // namespace dw
