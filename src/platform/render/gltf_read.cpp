/*
 * Reads a binary glTF file into the game's own model data, going over to its mirrored coordinates
 * on the way. tinygltf does the parsing; gltf_reader then walks the scene's nodes, and after that
 * reads meshes and clips, which refer to nodes by their new places. Each index goes through item()
 * or checked_index() and each run of data through elements(), so a bad file ends in a fault that
 * names it. One reader serves for one read().
 */
#include "platform/assets/asset_file.h"
#include "platform/base/fault.h"
#include "platform/render/gltf_space.h"

#include <tiny_gltf.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace dw {
namespace {

using namespace gltf_space;

// Copied byte by byte, because data in a file need not be aligned for its type.
template <class Number>
Number stored(const unsigned char* bytes) {
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

// glTF leaves out properties that have their default, and tinygltf gives those as empty lists. Any
// other length than the vector's also gives the fallback.
template <class Vector>
Vector vector_or(const std::vector<double>& numbers, Vector fallback) {
    if (numbers.size() != size_t(Vector::length())) return fallback;
    for (int i = 0; i < Vector::length(); ++i) fallback[i] = float(numbers[i]);
    return fallback;
}

/// Turns a parsed file into `model_data`, trusting none of its indices and lengths.
class gltf_reader {
public:
    gltf_reader(const tinygltf::Model& file, const std::string& name)
        : m_file(file), m_name(name), m_places(file.nodes.size(), -1) {}

    model_data read() {
        // A file that names no default scene has -1 there and gets its first scene.
        const std::vector<int>& roots = item(m_file.scenes, std::max(m_file.defaultScene, 0)).nodes;
        // The model has a single root at place 0. One root in the file takes that place itself
        // with -1 for its parent; several, or none, get an empty node there to hang from.
        if (roots.size() != 1) m_model.m_nodes.emplace_back();
        for (const int root : roots) read_tree(root, roots.size() == 1 ? -1 : 0, 0);
        // Only when all nodes have their places can joints be looked up, and only then does
        // m_nodes stop growing, which keeps the reference passed to read_mesh() good.
        for (size_t index = 0; index < m_places.size(); ++index)
            if (m_places[index] >= 0 && m_file.nodes[index].mesh >= 0)
                read_mesh(m_file.nodes[index], m_model.m_nodes[m_places[index]]);
        for (const tinygltf::Animation& animation : m_file.animations) m_model.m_clips.push_back(read_clip(animation));
        // Moves the result out, so read() works once for each reader.
        return std::move(m_model);
    }

private:
    void require(bool condition, const char* complaint) const {
        if (!condition) throw fault(m_name + ": " + complaint);
    }

    template <class Item>
    const Item& item(const std::vector<Item>& list, int index) const {
        // The sign is tested first, since -1, which tinygltf uses for a missing reference, would
        // become a huge number as size_t.
        require(index >= 0 && size_t(index) < list.size(), "an index is out of range");
        return list[index];
    }

    // A node outside the chosen scene has a place of -1, which must not get into the model as an
    // index.
    int place_of(int node) const {
        require(item(m_places, node) >= 0, "a joint or an animated node is not in the scene");
        return m_places[node];
    }

    float component(const unsigned char* bytes, const tinygltf::Accessor& accessor) const {
        switch (accessor.componentType) {
            // Normalized integers stand for 0 to 1, so a byte of 255 gives 1; others, such as
            // joint numbers, keep their value.
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return *bytes / (accessor.normalized ? 255.f : 1.f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                return stored<uint16_t>(bytes) / (accessor.normalized ? 65535.f : 1.f);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return float(stored<uint32_t>(bytes));
            default:
                require(accessor.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT,
                        "signed integer data is not supported");
                // An infinity or a NaN would spread through every matrix and box made from it.
                require(std::isfinite(stored<float>(bytes)), "a number is not finite");
                return stored<float>(bytes);
        }
    }

    /// One vec4 per element, padded with (0, 0, 0, 1); a matrix gives four.
    std::vector<vec4> elements(int index) const {
        const tinygltf::Accessor& accessor = item(m_file.accessors, index);
        const tinygltf::BufferView& view = item(m_file.bufferViews, accessor.bufferView);
        const std::vector<unsigned char>& bytes = item(m_file.buffers, view.buffer).data;
        // The stride is the view's own, or the size of one element when the data is packed.
        const int stride = accessor.ByteStride(view), width = tinygltf::GetNumComponentsInType(accessor.type);
        const int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const size_t start = view.byteOffset + accessor.byteOffset;
        // Offsets and count are each held to the buffer's size before they are added and
        // multiplied, so that huge ones do not wrap round and pass. The last element needs only
        // its own bytes, not a whole stride: ten positions of 12 bytes at a stride of 32 end at 9
        // * 32 + 12 = 300. An empty accessor is refused as well.
        require(stride > 0 && width > 0 && size > 0 && accessor.count > 0 &&
                    std::max({view.byteOffset, accessor.byteOffset, accessor.count}) <= bytes.size() &&
                    start + (accessor.count - 1) * stride + size_t(width * size) <= bytes.size(),
                "data lies outside its buffer");
        std::vector<vec4> out;
        for (size_t element = 0; element < accessor.count; ++element)
            for (int i = 0; i < width; ++i) {
                // A new vector starts at every fourth number, so a scalar becomes (x, 0, 0, 1) and
                // a 4 by 4 matrix its four columns.
                if (i % 4 == 0) out.emplace_back(0, 0, 0, 1);
                out.back()[i % 4] = component(&bytes[start + element * stride + size_t(i * size)], accessor);
            }
        return out;
    }

    static pose rest_pose(const tinygltf::Node& source) {
        // A node gives either a matrix or separate parts. The matrix is taken apart: the lengths
        // of its first three columns are the scale, and the columns divided by them are the
        // rotation.
        if (source.matrix.size() == 16) {
            const mat4 m = mirrored(mat4(glm::make_mat4(source.matrix.data())));
            const vec3 scale(glm::length(m[0]), glm::length(m[1]), glm::length(m[2]));
            return {vec3(m[3]), glm::quat_cast(glm::mat3(m[0] / scale.x, m[1] / scale.y, m[2] / scale.z)), scale};
        }
        // glTF keeps w last, while the quaternion's constructor takes it first.
        const vec4 turn = vector_or(source.rotation, vec4(0, 0, 0, 1));
        return {mirrored(vector_or(source.translation, vec3(0))), mirrored(quat(turn.w, turn.x, turn.y, turn.z)),
                vector_or(source.scale, vec3(1))};
    }

    // Adds a node before its children, so a parent always has a lower place than they do.
    void read_tree(int index, int parent, int depth) {
        constexpr int k_max_depth = 200;
        const tinygltf::Node& source = item(m_file.nodes, index);
        // A node met twice already has a place, which catches loops and shared children. The limit
        // on depth keeps a long chain from using up the call stack.
        require(m_places[index] < 0 && depth < k_max_depth, "the nodes do not form a tree");
        // Has to be set before the children are read, or a loop would not be noticed.
        m_places[index] = int(m_model.m_nodes.size());
        m_model.m_nodes.push_back({source.name, parent, rest_pose(source), {}, {}});
        for (const int child : source.children) read_tree(child, m_places[index], depth + 1);
    }

    void read_mesh(const tinygltf::Node& source, model_node& target) {
        auto shape = std::make_shared<mesh>();
        if (source.skin >= 0) {
            const tinygltf::Skin& skin = item(m_file.skins, source.skin);
            // Bind poses are required: a skin without them has an index of -1, which item()
            // refuses.
            const std::vector<vec4> columns = elements(skin.inverseBindMatrices);
            require(skin.joints.size() <= mesh::k_max_joints, "a skin has too many joints");
            require(columns.size() >= 4 * skin.joints.size(), "a skin lacks bind poses");
            for (size_t i = 0; i < skin.joints.size(); ++i) {
                // Joints and bind poses are filled side by side, so the same number picks a bone
                // and its matrix.
                target.m_joints.push_back(place_of(skin.joints[i]));
                // Four vectors in a row are the sixteen numbers of a matrix, column by column.
                shape->m_bind_poses.push_back(mirrored(glm::make_mat4(&columns[4 * i].x)));
            }
        }
        // The primitives of a mesh are joined into one list of vertices and one of triangles.
        for (const tinygltf::Primitive& primitive : item(m_file.meshes, source.mesh).primitives)
            read_primitive(primitive, *shape);
        target.m_mesh = std::move(shape);
    }

    void read_primitive(const tinygltf::Primitive& primitive, mesh& shape) const {
        require(primitive.mode == TINYGLTF_MODE_TRIANGLES && primitive.attributes.contains("POSITION"),
                "only triangle meshes are supported");
        const std::vector<vec4> positions = elements(primitive.attributes.at("POSITION"));
        // Gives exactly one value for each position, from the file or from the fallback, so the
        // loop below can use one index for all attributes.
        const auto attribute = [&](const char* name, vec4 fallback) {
            const auto found = primitive.attributes.find(name);
            auto values =
                found == primitive.attributes.end() ? std::vector(positions.size(), fallback) : elements(found->second);
            require(values.size() == positions.size(), "vertex attributes differ in length");
            return values;
        };
        const tinygltf::Material plain;
        const tinygltf::Material& look = primitive.material < 0 ? plain : item(m_file.materials, primitive.material);
        const vec4 base = vector_or(look.pbrMetallicRoughness.baseColorFactor, vec4(1));
        const vec3 emission = vector_or(look.emissiveFactor, vec3(0));
        const auto normals = attribute("NORMAL", {0, 1, 0, 0}), colors = attribute("COLOR_0", vec4(1));
        // A glow for each vertex comes from a custom attribute. Without one, the strongest channel
        // of the material's emission serves them all: (0.2, 0.5, 0.1) gives 0.5.
        const auto glows = attribute("_GLOW", vec4(std::max({emission.x, emission.y, emission.z})));
        // Without weights a vertex hangs wholly on its first joint.
        const auto joints = attribute("JOINTS_0", vec4(0)), weights = attribute("WEIGHTS_0", {1, 0, 0, 0});

        // Indices in the file count from the start of their own primitive. If 24 vertices are
        // there already, index 3 becomes 27.
        const auto first = uint32_t(shape.m_vertices.size());
        for (size_t i = 0; i < positions.size(); ++i) {
            mesh_vertex vertex{mirrored(vec3(positions[i])),
                               mirrored(vec3(normals[i])),
                               raised(colors[i] * base, 1 / k_gamma),
                               glows[i].x,
                               {},
                               weights[i]};
            // Joint numbers are checked only for a mesh with a skin; without one they stay 0 and
            // the file's are ignored.
            for (int j = 0; j < 4 && !shape.m_bind_poses.empty(); ++j)
                vertex.m_joints[j] = uint8_t(checked_index(joints[i][j], shape.m_bind_poses.size()));
            shape.m_vertices.push_back(vertex);
        }
        // Mirroring the positions alone would turn every triangle inside out, so the triangle list
        // goes through mirrored() as well.
        for (const uint32_t index : mirrored(read_triangles(primitive, positions.size())))
            shape.m_triangles.push_back(first + index);
    }

    uint32_t checked_index(float number, size_t count) const {
        // Tested while it is still a float, because converting a negative or too large one to an
        // integer is undefined.
        require(number >= 0 && number < float(count), "an index is out of range");
        return uint32_t(number);
    }

    std::vector<uint32_t> read_triangles(const tinygltf::Primitive& primitive, size_t vertex_count) const {
        // Without indices the vertices are taken in order, so 0, 1, 2 make the first triangle.
        std::vector<uint32_t> indices(primitive.indices < 0 ? vertex_count : 0);
        std::iota(indices.begin(), indices.end(), 0);
        if (primitive.indices >= 0)
            for (const vec4& index : elements(primitive.indices))
                indices.push_back(checked_index(index.x, vertex_count));
        require(indices.size() % 3 == 0, "a triangle is incomplete");
        return indices;
    }

    clip_track read_track(const tinygltf::AnimationSampler& sampler, int node, clip_property property) const {
        clip_track track{place_of(node), property, {}, {}};
        for (const vec4& time : elements(sampler.input)) track.m_times.push_back(time.x);
        const std::vector<vec4> values = elements(sampler.output);
        // Cubic keys come as tangent, value, tangent. The loop below keeps only the middle one:
        // two keys have six values, of which it takes 1 and 4. For the other kinds it starts at 0
        // and takes each value.
        const size_t per_key = sampler.interpolation == "CUBICSPLINE" ? 3 : 1;  // tangents stand either side
        require(values.size() == per_key * track.m_times.size() && std::ranges::is_sorted(track.m_times),
                "an animation's keys do not match its times");
        for (size_t i = per_key / 2; i < values.size(); i += per_key)
            track.m_values.push_back(mirrored(property, values[i]));
        return track;
    }

    clip read_clip(const tinygltf::Animation& animation) const {
        clip out;
        out.m_name = animation.name;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // The place of a path in k_paths is cast to clip_property, so both must list the
            // properties in the same order. A channel with an unknown path is passed over.
            const auto path = std::ranges::find(k_paths, channel.target_path);
            if (path == std::end(k_paths)) continue;
            out.m_tracks.push_back(read_track(item(animation.samplers, channel.sampler), channel.target_node,
                                              clip_property(path - k_paths)));
            // The clip lasts as long as its longest track: ends at 0.8 and 1.2 give 1.2. There is
            // always a last time, because elements() refuses empty data.
            out.m_length = std::max(out.m_length, out.m_tracks.back().m_times.back());
        }
        const tinygltf::Value& extras = animation.extras;
        // Looping and events are not part of glTF and come from the animation's extras; without
        // them a clip plays once and has no events.
        out.m_loop = extras.Has("loop") && extras.Get("loop").Get<bool>();
        for (int i = 0; extras.Has("events") && i < int(extras.Get("events").ArrayLen()); ++i) {
            const tinygltf::Value& cue = extras.Get("events").Get(i);
            require(cue.Has("at") && cue.Has("name"), "an event needs 'at' and 'name'");
            out.m_events.push_back({float(cue.Get("at").GetNumberAsDouble()), cue.Get("name").Get<std::string>()});
        }
        return out;
    }

    // File and name are held by reference and must outlive the reader, as they do in read_gltf().
    const tinygltf::Model& m_file;
    const std::string& m_name;
    std::vector<int> m_places;  ///< where each node of the file went in the model
    model_data m_model;
};

}  // namespace

model_data read_gltf(std::string_view bytes, const std::string& name) {
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({});  // a model is one file and may not reach for others
    tinygltf::Model file;
    std::string error, warning;
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    // Only the binary form is read. Warnings are dropped, and only an error stops the load.
    if (!loader.LoadBinaryFromMemory(&file, &error, &warning, start, unsigned(bytes.size())))
        throw fault(name + ": not a binary glTF file: " + error);
    return gltf_reader(file, name).read();
}

// Gives the first clip of that name, or null. The pointer leads into m_clips and is good only as
// long as that list does not change.
const clip* model_data::find_clip(std::string_view name) const {
    const auto found = std::ranges::find(m_clips, name, &clip::m_name);
    return found == m_clips.end() ? nullptr : &*found;
}

// A file that cannot be read gives a fault rather than an empty model.
std::shared_ptr<model_data> model_data::load(const asset_file& file) {
    return std::make_shared<model_data>(read_gltf(file.m_bytes, file.name()));
}

}  // namespace dw
