#pragma once

#include "platform/base/math.h"

#include <memory>
#include <vector>

struct btDbvt;
struct btDbvtNode;

namespace dw {

struct body;

/// The broad phase: a tree of bounding boxes that says which bodies a query has to look at.
class body_tree {
public:
    /// `slack` widens every box, so that a body which moves a little keeps its place in the tree.
    explicit body_tree(float slack);
    ~body_tree();

    void insert(body& b);
    void remove(body& b);
    /// Call after the body's shape has changed.
    void update(body& b);

    /// Both append to `found`.
    void find_in_box(vec3 center, vec3 extents, std::vector<body*>& found);
    void find_along(vec3 from, vec3 to, std::vector<body*>& found, vec3 extents = {});

    /// The layers that its bodies were last seen on. A sight test through a crowd need not look at the crowd.
    unsigned m_layers = 0;

private:
    void rebalance_if_needed();

    struct scratch;
    std::unique_ptr<btDbvt> m_tree;
    std::unique_ptr<scratch> m_scratch;
    float m_slack;
    int m_changes = 0;  ///< since the last rebalancing
};

}  // namespace dw
