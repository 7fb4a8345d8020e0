#pragma once

#include "app/launch_options.h"
#include "platform/scene/engine.h"

namespace dw {

/// One whole running game, put together from its options and started at the boot scene. Destroying it quits the game
/// in good order and leaves nothing behind.
class application {
public:
    /// Throws, with a sentence fit for a player, when the game cannot start.
    explicit application(const launch_options& options);
    ~application();

    /// One frame, without drawing.
    void step(double seconds) { m_engine.step(seconds); }
    bool wants_quit() const { return m_engine.wants_quit(); }

    /// Steps and draws in real time until the player quits.
    void run();

private:
    engine m_engine;
};

}  // namespace dw
