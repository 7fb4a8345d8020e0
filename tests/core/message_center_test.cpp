/*
 * Checks the message bus by stepping the engine a frame at a time. A listener records the types it
 * hears in order and can run a reaction from inside the delivery, which is how the tests change
 * the handlers and the queue midway. Adding a message or an action only queues it, so each test
 * steps or waits before it looks at the result.
 */
#include "core/message_center.h"

#include <gmock/gmock.h>

#include "support/stage.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

struct listener : component, IMessage {
    void message(const s_message& message) override {
        m_heard.push_back(message.m_type);
        if (m_reaction) m_reaction(message);
    }
    std::vector<std::string> m_heard;
    std::function<void(const s_message&)> m_reaction;
};

class bus_test : public stage {
protected:
    void step() { m_engine.step(1.0 / 60); }
    listener& listen() {
        listener& made = node::create("listener").add<listener>();
        // Adding the same handler twice must not make it hear a message twice, and each test that
        // uses a listener checks this along the way.
        m_bus.add_handle(&made);
        m_bus.add_handle(&made);
        return made;
    }

    cmessage_center& m_bus = node::create("bus").add<cmessage_center>();
};

TEST_F(bus_test, delivers_once_in_order_and_never_in_the_frame_of_a_delivery) {
    listener& ear = listen();
    // The echo is queued while "call" is being delivered, so it must wait for a later frame.
    ear.m_reaction = [&](const s_message& heard) {
        if (heard.m_type == "call") m_bus.add_message("echo");
    };
    m_bus.add_message({.m_type = "late", .time = 0.5F});
    m_bus.add_message("call");
    EXPECT_EQ(m_bus.get_message_num("late"), 0);
    step();
    EXPECT_THAT(ear.m_heard, ElementsAre("call"));
    EXPECT_EQ(m_bus.get_message_num("late"), 1);
    wait(0.6);
    EXPECT_THAT(ear.m_heard, ElementsAre("call", "echo", "late"));
}

TEST_F(bus_test, handlers_may_leave_fail_and_join_during_a_delivery) {
    listener& leaver = listen();
    listener& failer = listen();
    listener& last = listen();
    listen().owner().destroy();
    step();
    listener* joiner = nullptr;
    leaver.m_reaction = [&](const s_message&) {
        m_bus.remove_handle(&leaver);
        joiner = &listen();
    };
    // The news carries no integers, so this read is the one error counted at the end; the listener
    // after it must still hear the news.
    failer.m_reaction = [](const s_message& heard) { heard.m_ints[0]; };
    m_bus.add_message("news");
    wait(0.1);
    EXPECT_THAT(last.m_heard, ElementsAre("news"));
    EXPECT_THAT(joiner->m_heard, ElementsAre("news"));
    EXPECT_THAT(m_errors.take(), SizeIs(1));
}

TEST_F(bus_test, delayed_actions_fire_a_frame_after_their_time_and_are_cancelled_by_name) {
    std::vector<std::string> ran;
    for (const std::string name : {"auto_dig", "tip", "auto_dig", "last"}) {
        m_bus.add_delay_action(name, 0.02F, [&, name] {
            ran.push_back(name);
            m_bus.remove_delay_action(name);
            if (name == "tip") fail("a bad action");
        });
    }
    m_bus.remove_delay_action("auto_dig");
    // Two steps make 0.033 s, past the delay of 0.02 s, and still nothing has run.
    step();
    step();
    EXPECT_THAT(ran, IsEmpty());
    wait(0.1);
    EXPECT_THAT(ran, ElementsAre("tip", "last"));
    EXPECT_THAT(m_errors.take(), SizeIs(1));
}

}  // namespace
}  // namespace dw
