/*
 * Gathers terrain, static solid meshes and mesh copies into one merged mesh for each square and
 * layer in view. For every view, gather() drops batches long unseen, has members_in_view() sort
 * the members by square, and compares each square's fingerprint with the one kept. Only where they
 * differ does merge() bake the members into world space, with their material's colour and glow,
 * for a new upload. Whatever merge() reads should therefore have a part in fingerprint().
 */
#include "platform/render/gl/static_batches.h"

#include "platform/render/terrain.h"

#include <glm/gtc/matrix_transform.hpp>

#include <bit>

namespace dw::gl {
namespace {

constexpr float k_square_size = 6;
constexpr int k_squares_in_reach = 14;  ///< each way from the eye
constexpr float k_overhang = 1.5F;      ///< how far a member may reach out of its square
constexpr float k_tallest = 5;
// Counted in calls of gather(), not in time: a batch last seen in view 100 is dropped in view
// 1001.
constexpr long k_views_kept = 900;

surface_kind surface_of(const material* look) { return look ? look->m_surface : surface_kind::solid; }

uint64_t mixed(uint64_t hash, uint64_t more) {
    hash = (hash ^ more) * 0x9e3779b97f4a7c15;
    return hash ^ hash >> 29;
}

uint64_t mixed(uint64_t hash, vec4 more) {
    const auto halves = std::bit_cast<std::array<uint64_t, 2>>(more);
    return mixed(mixed(hash, halves[0]), halves[1]);
}

/// Which squares around the eye are in view.
class sight {
public:
    sight(const frustum& view, vec3 eye) : m_first(square_at(eye) - k_squares_in_reach) {
        for (int row = 0; row < k_side; ++row)
            for (int column = 0; column < k_side; ++column) {
                // The box is widened by the overhang on both sides because a member belongs to one
                // square but may stick out of it. Square 0 is tested from -1.5 to 7.5, not from 0
                // to 6.
                const vec2 low = vec2(m_first + ivec2(column, row)) * k_square_size - k_overhang;
                const vec2 high = low + k_square_size + 2 * k_overhang;
                m_seen[row][column] = view.touches({{low.x, -1, low.y}, {high.x, k_tallest, high.y}});
            }
    }

    static ivec2 square_at(vec3 place) {
        constexpr float k_farthest = 1e6F;
        // Rounds down rather than toward zero, or squares -1 and 0 would fall together: -0.5
        // belongs to square -1. The clamp keeps huge coordinates within what an int can hold.
        return ivec2(glm::floor(glm::clamp(vec2(place.x, place.z), -k_farthest, k_farthest) / k_square_size));
    }

    bool sees(ivec2 square) const {
        // A square before m_first turns into a huge unsigned number, so the one comparison with
        // k_side rejects both sides before m_seen is indexed.
        const glm::uvec2 at(square - m_first);
        return at.x < k_side && at.y < k_side && m_seen[at.y][at.x];
    }

private:
    static constexpr int k_side = 2 * k_squares_in_reach + 1;
    ivec2 m_first;
    bool m_seen[k_side][k_side];
};

void add_plain(mesh& out, const mesh& source, const mat4& frame) {
    const auto first = uint32_t(out.m_vertices.size());
    for (mesh_vertex each : source.m_vertices) {
        each.m_position = frame * vec4(each.m_position, 1);
        // The zero keeps the frame's translation out of the normal.
        each.m_normal = direction_of(frame * vec4(each.m_normal, 0));
        out.m_vertices.push_back(each);
    }
    // Indices count from the start of their own mesh: with 100 vertices already in `out`, index 2
    // becomes 102.
    for (const uint32_t index : source.m_triangles) out.m_triangles.push_back(first + index);
}

}  // namespace

bool static_batches::takes(const mesh_renderer& renderer) {
    const surface_kind surface = surface_of(renderer.m_material.get());
    // Terrain is taken whether or not it is marked static. A solid mesh must be static and without
    // bones, because a batch is baked in one pose. No material counts as solid.
    return surface == surface_kind::terrain ||
           (renderer.m_static && surface == surface_kind::solid && renderer.m_bones.empty());
}

std::map<static_batches::square, std::vector<static_batches::member>> static_batches::members_in_view(
    const frustum& view, vec3 eye, layer_set layers) {
    const sight seen(view, eye);
    std::map<square, std::vector<member>> found;
    for (const mesh_renderer* each : use<roster<mesh_renderer>>().members()) {
        const node& owner = each->owner();
        if (!each->m_mesh || !takes(*each) || !layers.has(owner.layer())) continue;
        // The owner's position alone decides the square, so a member is never split or drawn
        // twice.
        if (const ivec2 at = sight::square_at(owner.position()); seen.sees(at))
            found[{at.x, at.y, owner.layer()}].push_back(
                {each->m_mesh.get(), each->m_material.get(), owner.world_matrix()});
    }
    for (const mesh_copies* each : use<roster<mesh_copies>>().members()) {
        const int layer = each->owner().layer();
        if (!each->m_mesh || !layers.has(layer)) continue;
        for (const auto& [key, place] : each->m_places)
            if (const ivec2 at = sight::square_at(place); seen.sees(at))
                found[{at.x, at.y, layer}].push_back(
                    {each->m_mesh.get(), each->m_material.get(), glm::translate(mat4(1), place), true});
    }
    return found;
}

uint64_t static_batches::fingerprint(const std::vector<member>& members, float facet_size) {
    const atmosphere& air = use<atmosphere>();
    // The facet size and the air's colours count because merge() hands them to add_terrain; a
    // change in any of them rebuilds the squares in view.
    uint64_t sum = mixed(1, vec4(facet_size));
    for (const color& paint : {air.m_floor, air.m_floor_patch, air.m_wall, air.m_top}) sum = mixed(sum, paint);
    for (const member& each : members) {
        // Mesh and material enter by address, the mesh also by its number of vertices. Each member
        // is hashed by itself first, so that its own fields stay tied together in the sum.
        uint64_t own = mixed(mixed(each.m_mesh->m_vertices.size(), uintptr_t(each.m_mesh)), uintptr_t(each.m_material));
        for (int column = 0; column < 4; ++column) own = mixed(own, each.m_frame[column]);
        sum += own;  // a sum, because the order of the members means nothing
    }
    return sum;
}

mesh static_batches::merge(const std::vector<member>& members, float facet_size) {
    mesh merged;
    for (const auto& [source, look, frame, gives_way] : members) {
        // Marks where this member's vertices begin, so that the flag and the material below touch
        // no earlier member.
        const size_t first = merged.m_vertices.size();
        if (surface_of(look) == surface_kind::terrain) {
            add_terrain(merged, *source, frame, use<atmosphere>(), facet_size);
        } else {
            add_plain(merged, *source, frame);
            // Copies stand over rock, as the block of a cell that no pick breaks: they give way with it.
            if (gives_way)
                for (mesh_vertex& added : std::span(merged.m_vertices).subspan(first)) added.m_joints[0] = 1;
        }
        if (!look) continue;
        for (mesh_vertex& added : std::span(merged.m_vertices).subspan(first)) {
            added.m_color *= look->m_color;
            added.m_glow = std::max(added.m_glow, look->m_glow);
        }
    }
    return merged;
}

std::vector<const static_batches::batch*> static_batches::gather(device& gpu, const frustum& view, vec3 eye,
                                                                 layer_set layers, float facet_size) {
    ++m_views;
    std::erase_if(m_batches, [&](const auto& entry) { return m_views - entry.second.m_last_seen > k_views_kept; });
    std::vector<const batch*> shown;
    for (const auto& [where, members] : members_in_view(view, eye, layers)) {
        // Map entries stay where they are when others are added, so the pointers already in
        // `shown` hold while this loop inserts more.
        batch& kept = m_batches[where];
        // A new entry has fingerprint 0, which a real sum could equal, so the missing copy is
        // tested as well.
        if (const uint64_t now = fingerprint(members, facet_size); now != kept.m_fingerprint || !kept.m_copy)
            kept = {std::make_shared<const mesh_copy>(gpu, merge(members, facet_size)), where[2], now};
        // Has to follow the rebuild, which resets m_last_seen to 0.
        kept.m_last_seen = m_views;
        shown.push_back(&kept);
    }
    return shown;
}

}  // namespace dw::gl
