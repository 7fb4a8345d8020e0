#pragma once

#include <string_view>

// What the interface shows over actors.

namespace dw {

class node;
class unit;

// The styles of floating text.
inline constexpr std::string_view k_text_hit = "white";
inline constexpr std::string_view k_text_severe = "red";
inline constexpr std::string_view k_text_block = "yellow";
inline constexpr std::string_view k_text_heal = "green";
inline constexpr std::string_view k_text_mana = "blue";

/// Over the actor's head.
void float_notice(const unit& over, std::string_view text, std::string_view style);
void float_number(const unit& over, float amount, std::string_view style);
/// A notice that is not shown again over the same actor while it still shows there.
void float_notice_once(const unit& over, std::string_view text, std::string_view style);

/// Redraws the buffer icons on the actor's health bar, if it has one.
void refresh_buffer_icons(const unit& actor);

}  // namespace dw
