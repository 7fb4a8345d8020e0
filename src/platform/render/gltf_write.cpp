/*
 * Turns a model into the bytes of a binary glTF file. One writer builds the document in m_file:
 * nodes come first and pull in their meshes and skins, then clips add animations, and add_data
 * appends their numbers to a single buffer. Parts refer to one another by index, so a node must
 * have the same index in the file as in the model; joints and clip tracks are copied on that
 * ground.
 */
#include "platform/render/gltf_space.h"

#include <tiny_gltf.h>

#include <sstream>

namespace dw {
namespace {

using namespace gltf_space;

class gltf_writer {
public:
    std::string write(const model_data& model) {
        m_file.asset.version = "2.0";
        m_file.buffers.emplace_back();
        m_file.scenes.emplace_back().nodes = {0};
        m_file.defaultScene = 0;
        for (const model_node& part : model.m_nodes) add_node(part);
        for (const clip& motion : model.m_clips) add_clip(motion);
        // A model without meshes and tracks adds no bytes, and glTF does not allow a buffer of
        // length zero.
        if (m_file.buffers[0].data.empty()) m_file.buffers.clear();
        std::ostringstream out;
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&m_file, out, false, true);
        return out.str();
    }

private:
    /// Stores `convert` of each item and returns the accessor's index. Every element is a multiple of four bytes.
    template <class Items, class Convert>
    int add_data(const Items& items, int type, Convert convert, int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        std::vector<unsigned char>& bytes = m_file.buffers[0].data;
        tinygltf::BufferView& view = m_file.bufferViews.emplace_back();
        view.buffer = 0;
        // Arrays follow one another without gaps: three positions of 12 bytes fill bytes 0 to 35
        // and the next view starts at 36. Sizes in multiples of four keep each start aligned for
        // floats and 32-bit indices.
        view.byteOffset = bytes.size();
        for (const auto& item : items) {
            const auto element = std::invoke(convert, item);
            const auto* start = reinterpret_cast<const unsigned char*>(&element);
            bytes.insert(bytes.end(), start, start + sizeof element);
        }
        view.byteLength = bytes.size() - view.byteOffset;
        tinygltf::Accessor& accessor = m_file.accessors.emplace_back();
        accessor.bufferView = int(m_file.bufferViews.size()) - 1;
        accessor.type = type;
        accessor.componentType = component;
        accessor.count = items.size();
        return int(m_file.accessors.size()) - 1;
    }

    void add_node(const model_node& part) {
        // The node is appended at the end of this method, so the current size is the index it will
        // get. Its parent is already in the file, as parents come earlier in the model's list.
        if (part.m_parent >= 0) m_file.nodes[part.m_parent].children.push_back(int(m_file.nodes.size()));
        const vec3 at = mirrored(part.m_rest.m_position), size = part.m_rest.m_scale;
        const quat turn = mirrored(part.m_rest.m_rotation);
        tinygltf::Node out;
        out.name = part.m_name;
        out.translation = {at.x, at.y, at.z};
        out.rotation = {turn.x, turn.y, turn.z, turn.w};
        out.scale = {size.x, size.y, size.z};
        if (part.m_mesh) out.mesh = add_mesh(*part.m_mesh);
        if (!part.m_joints.empty()) out.skin = add_skin(part);
        m_file.nodes.push_back(std::move(out));
    }

    int add_positions(const std::vector<mesh_vertex>& vertices) {
        // The bounds start from the first vertex, so there must be one. They are taken after
        // mirroring: x from 1 to 3 gives a minimum of -3 and a maximum of -1.
        vec3 low = mirrored(vertices[0].m_position), high = low;
        const int index = add_data(vertices, TINYGLTF_TYPE_VEC3, [&](const mesh_vertex& vertex) {
            const vec3 at = mirrored(vertex.m_position);
            low = glm::min(low, at);
            high = glm::max(high, at);
            return at;
        });
        m_file.accessors[index].minValues = {low.x, low.y, low.z};
        m_file.accessors[index].maxValues = {high.x, high.y, high.z};
        return index;
    }

    int add_mesh(const mesh& shape) {
        const auto& vertices = shape.m_vertices;
        tinygltf::Primitive out;
        out.mode = TINYGLTF_MODE_TRIANGLES;
        // Mirroring turns a triangle's front away, so (0, 1, 2) is written as (0, 2, 1).
        out.indices = add_data(mirrored(shape.m_triangles), TINYGLTF_TYPE_SCALAR, std::identity(),
                               TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        auto& data = out.attributes;
        data["POSITION"] = add_positions(vertices);
        data["NORMAL"] = add_data(vertices, TINYGLTF_TYPE_VEC3, [](const auto& v) { return mirrored(v.m_normal); });
        // A screen value of 0.5 is stored as about 0.218; alpha stays as it is.
        data["COLOR_0"] = add_data(vertices, TINYGLTF_TYPE_VEC4, [](auto& v) { return raised(v.m_color, k_gamma); });
        data["_GLOW"] = add_data(vertices, TINYGLTF_TYPE_SCALAR, &mesh_vertex::m_glow);
        if (!shape.m_bind_poses.empty()) {
            data["JOINTS_0"] =
                add_data(vertices, TINYGLTF_TYPE_VEC4, &mesh_vertex::m_joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
            data["WEIGHTS_0"] = add_data(vertices, TINYGLTF_TYPE_VEC4, &mesh_vertex::m_weights);
        }
        m_file.meshes.emplace_back().primitives.push_back(std::move(out));
        return int(m_file.meshes.size()) - 1;
    }

    int add_skin(const model_node& part) {
        tinygltf::Skin& skin = m_file.skins.emplace_back();
        skin.joints = part.m_joints;
        // The matrices must keep the order of skin.joints, one for each joint.
        skin.inverseBindMatrices =
            add_data(part.m_mesh->m_bind_poses, TINYGLTF_TYPE_MAT4, [](const mat4& bind) { return mirrored(bind); });
        return int(m_file.skins.size()) - 1;
    }

    tinygltf::AnimationSampler sampler_of(const clip_track& track) {
        const auto key = [&](vec4 value) { return mirrored(track.m_property, value); };
        tinygltf::AnimationSampler sampler;
        sampler.input = add_data(track.m_times, TINYGLTF_TYPE_SCALAR, std::identity());
        // back() is the accessor of the times only until the values are added, so the bounds go in
        // first. Times ascend, so the two ends are the extremes; a track needs at least one key.
        m_file.accessors.back().minValues = {track.m_times.front()};
        m_file.accessors.back().maxValues = {track.m_times.back()};
        sampler.output = track.m_property == clip_property::rotation
                             ? add_data(track.m_values, TINYGLTF_TYPE_VEC4, key)
                             : add_data(track.m_values, TINYGLTF_TYPE_VEC3, [&](vec4 v) { return vec3(key(v)); });
        return sampler;
    }

    void add_clip(const clip& motion) {
        using json = tinygltf::Value;
        tinygltf::Animation out;
        out.name = motion.m_name;
        for (const clip_track& track : motion.m_tracks) {
            tinygltf::AnimationChannel& channel = out.channels.emplace_back();
            // The sampler is pushed further down, so the count so far is its index.
            channel.sampler = int(out.samplers.size());
            channel.target_node = track.m_node;
            channel.target_path = k_paths[int(track.m_property)];
            out.samplers.push_back(sampler_of(track));
        }
        json::Array events;
        for (const clip_event& cue : motion.m_events)
            events.emplace_back(json::Object{{"at", json(double(cue.m_time))}, {"name", json(cue.m_name)}});
        // glTF animations have no field for looping or events, so both go into extras; event times
        // stay shares of the clip's length.
        out.extras = json(json::Object{{"loop", json(motion.m_loop)}, {"events", json(events)}});
        m_file.animations.push_back(std::move(out));
    }

    tinygltf::Model m_file;
};

}  // namespace

// Each model gets a fresh writer, as a second write on the same one would add to the first
// document.
std::string write_gltf(const model_data& model) { return gltf_writer().write(model); }

}  // namespace dw
