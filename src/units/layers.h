#pragma once

#include "platform/scene/node.h"

namespace dw {

inline constexpr int k_layer_ignore_casts = 2;
inline constexpr int k_layer_interface = 5;
inline constexpr int k_layer_wall = 9;  ///< Cannot be dug.
inline constexpr int k_layer_low_obstacle = 10;
inline constexpr int k_layer_preview = 11;
inline constexpr int k_layer_actor = 13;
inline constexpr int k_layer_floor = 14;
inline constexpr int k_layer_rock = 15;
inline constexpr int k_layer_camera_blocker = 16;

/// What nobody can see through.
inline constexpr unsigned k_blocks_sight = layer_bit(k_layer_wall) | layer_bit(k_layer_rock);
/// What nobody can walk through, actors aside.
inline constexpr unsigned k_blocks_way = k_blocks_sight | layer_bit(k_layer_low_obstacle);
/// What takes up room on the floor.
inline constexpr unsigned k_takes_room = k_blocks_way | layer_bit(k_layer_actor);
/// What a blade can meet.
inline constexpr unsigned k_meets_blades = ~(layer_bit(k_layer_ignore_casts) | layer_bit(k_layer_camera_blocker));
/// What an arrow can meet: it flies over low obstacles.
inline constexpr unsigned k_meets_arrows =
    ~(layer_bit(k_layer_interface) | layer_bit(k_layer_low_obstacle) | layer_bit(k_layer_camera_blocker));

}  // namespace dw
