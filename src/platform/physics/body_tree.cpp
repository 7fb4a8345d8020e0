/*
 * Wraps Bullet's bounding volume tree. Each body is a leaf whose box is wider than its shape by
 * the slack, so a small move costs only a containment test. Queries append the bodies whose boxes
 * match and leave the exact shape test to the caller. Inserts and moves are counted, and a later
 * query rebuilds the tree once enough have piled up.
 */
#include "platform/physics/body_tree.h"

#include "platform/physics/body.h"
#include "platform/physics/bullet_math.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace dw {
namespace {

constexpr int k_changes_before_rebalance = 256;

btDbvtVolume volume_of(const body& b, float slack) {
    return btDbvtVolume::FromCE(to_bullet(b.m_shape.m_center), to_bullet(b.m_shape.extents() + vec3(slack)));
}

struct collector : btDbvt::ICollide {
    explicit collector(std::vector<body*>& found) : m_found(found) {}
    void Process(const btDbvtNode* leaf) override { m_found.push_back(static_cast<body*>(leaf->data)); }
    std::vector<body*>& m_found;
};

}  // namespace

struct body_tree::scratch {
    btNodeStack m_stack;
};

body_tree::body_tree(float slack)
    : m_tree(std::make_unique<btDbvt>()), m_scratch(std::make_unique<scratch>()), m_slack(slack) {}

body_tree::~body_tree() = default;

void body_tree::insert(body& b) {
    b.m_leaf = m_tree->insert(volume_of(b, m_slack), &b);
    ++m_changes;
}

void body_tree::remove(body& b) {
    m_tree->remove(b.m_leaf);
    b.m_leaf = nullptr;
}

void body_tree::update(body& b) {
    // The bare box is tested against the widened one: with a slack of 0.5, a body that has shifted
    // by 0.3 keeps its leaf.
    if (b.m_leaf->volume.Contain(volume_of(b, 0))) return;
    btDbvtVolume volume = volume_of(b, m_slack);
    m_tree->update(b.m_leaf, volume);
    ++m_changes;
}

// A map is built row by row, which grows the tree as one long branch.
void body_tree::rebalance_if_needed() {
    // The limit grows with the tree: 1000 leaves allow 256 + 500 = 756 changes between rebuilds.
    if (m_changes < k_changes_before_rebalance + m_tree->m_leaves / 2) return;
    m_tree->optimizeTopDown(2);
    m_changes = 0;
}

void body_tree::find_in_box(vec3 center, vec3 extents, std::vector<body*>& found) {
    rebalance_if_needed();
    collector collect(found);
    m_tree->collideTVNoStackAlloc(m_tree->m_root, btDbvtVolume::FromCE(to_bullet(center), to_bullet(extents)),
                                  m_scratch->m_stack, collect);
}

void body_tree::find_along(vec3 from, vec3 to, std::vector<body*>& found, vec3 extents) {
    rebalance_if_needed();
    const float length = glm::distance(from, to);
    if (length <= 0) return;
    const vec3 direction = (to - from) / length;
    btVector3 inverse;
    unsigned signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        // A huge number stands in for the reciprocal of zero, which keeps infinities out of the
        // slab test.
        inverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
        signs[axis] = inverse[axis] < 0;
    }
    collector collect(found);
    // Each leaf box is grown by `extents`, so sweeping a box becomes a ray test of its centre.
    m_tree->rayTestInternal(m_tree->m_root, to_bullet(from), to_bullet(to), inverse, signs, length, to_bullet(-extents),
                            to_bullet(extents), m_scratch->m_stack, collect);
}

}  // namespace dw
