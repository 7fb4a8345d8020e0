/*
 * Names the integer ids that panels pass to play_sound, as compile-time constants that any number
 * of source files can include without duplicate definitions.
 */
#pragma once

/// The rows of the sound table that the common panels play.
namespace dw::ui_sound {

// The numbers have gaps and select table rows, so they must change together with the table and not
// be renumbered for neatness.
inline constexpr int k_click = 1;
inline constexpr int k_button = 2;
inline constexpr int k_reward = 3;
inline constexpr int k_drop_equipment = 9;
inline constexpr int k_drop_item = 10;
inline constexpr int k_task_open = 16;
inline constexpr int k_lamp_panel = 19;
inline constexpr int k_build_close = 22;
inline constexpr int k_build_open = 23;
inline constexpr int k_new_item = 24;
inline constexpr int k_option = 25;
inline constexpr int k_pour_oil = 26;
inline constexpr int k_detail = 28;
inline constexpr int k_settings = 29;
inline constexpr int k_no_oil = 31;
inline constexpr int k_leave = 40;
inline constexpr int k_new_skill = 44;
inline constexpr int k_task_close = 47;
inline constexpr int k_victory = 53;
inline constexpr int k_stamp = 54;
inline constexpr int k_new_talent = 56;
inline constexpr int k_purchase = 65;
inline constexpr int k_level_up = 68;
// Shared by the item picker for both opening and closing.
inline constexpr int k_picker = 82;
inline constexpr int k_talk = 83;
inline constexpr int k_lamp_off = 85;
inline constexpr int k_lamp_on = 86;
// The conversation panel plays these greetings and partings together with k_talk, not in place of
// it.
inline constexpr int k_trader_greets = 99;
inline constexpr int k_trader_parts = 100;
inline constexpr int k_smith_greets = 101;
inline constexpr int k_smith_parts = 102;
inline constexpr int k_card_dealt = 104;
inline constexpr int k_card_bought = 105;

}  // namespace dw::ui_sound
