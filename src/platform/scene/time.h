#pragma once

namespace dw {

/// This frame's step in seconds, scaled by the game speed.
float delta_time();

/// Scaled seconds since the game started.
float game_time();
double precise_game_time();

/// The same, not scaled.
float real_delta_time();
double real_time();

long frame_count();

/// The game speed; a change counts from the next frame.
float time_scale();
void set_time_scale(float scale);

}  // namespace dw
