#pragma once

#include "platform/physics/shape.h"

#include <cstdint>

struct btDbvtNode;

namespace dw {

class body_tree;
class collider;

/// One entry of the collision world. It is embedded in its owner, so adding it allocates next to nothing.
struct body {
    shape m_shape;
    collider* m_collider = nullptr;  ///< none for a `static_box`
    int m_layer = 0;                 ///< used when there is no collider whose node could say
    std::uint64_t m_serial = 0;      ///< counts up as bodies are added: the order in which results are reported
    body_tree* m_tree = nullptr;
    btDbvtNode* m_leaf = nullptr;
    bool m_watched = false;  ///< it is in the list that the world looks through each frame
};

}  // namespace dw
