/*
 * Draws pictures of recipe models by running a flat list of statements in order. `use` builds
 * models into m_models, `camera` changes the view for the pictures after it, and `picture` poses
 * the models it names, merges them into one mesh and passes that to draw_picture. Models must
 * therefore be loaded before a picture shows them, and a later model or picture replaces an
 * earlier one of the same name.
 */
#include "bake/model/picture_recipe.h"

#include "bake/model/rasteriser.h"
#include "bake/model/scope.h"
#include "platform/anim/clip_mixer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dw::recipe {
namespace {

mat4 matrix_of(const pose& place) {
    return glm::scale(glm::translate(mat4(1), place.m_position) * glm::mat4_cast(place.m_rotation), place.m_scale);
}

class studio {
public:
    explicit studio(const library& shared) : m_library(shared) {}

    std::map<std::string, texture> run(const std::vector<statement>& lines) {
        std::map<std::string, texture> pictures;
        for (const statement& line : lines) {
            if (line.m_verb == "use")
                take_models(line);
            else if (line.m_verb == "camera")
                m_view = view_of(line);
            else if (line.m_verb == "picture")
                pictures.insert_or_assign(line.argument(0), draw(line));
            else
                line.fail("pictures are made with use, camera and picture, not '" + line.m_verb + "'");
        }
        return pictures;
    }

private:
    void take_models(const statement& line) {
        const auto text = m_library(line.argument(0));
        if (!text) line.fail("there is no '" + line.argument(0) + "' to use");
        for (model_data& each : build_models(*text, line.argument(0), m_library)) {
            // Copied first, because the move below takes the nodes out of `each`.
            const std::string name = each.m_nodes[0].m_name;
            m_models[name] = std::move(each);
        }
    }

    // Missing options fall back to m_view. `camera` stores the result, while a `picture` uses its
    // own view just for itself. A single `size` such as 128 stands for both width and height.
    picture_view view_of(const statement& line) {
        const reading in(line, m_scope, m_chance);
        const vec2 size = in.option("size", vec2(m_view.m_size));
        return {{in.count(size.x, 8, 2048), in.count(size.y, 8, 2048)},
                in.option("from", m_view.m_from),
                in.option("to", m_view.m_to),
                in.option("angle", m_view.m_field_of_view),
                in.option("rim", m_view.m_rim),
                in.option("outline", m_view.m_outline)};
    }

    texture draw(const statement& block) {
        mesh all;
        for (const statement& line : block.m_body) show(all, line, mat4(1));
        return draw_picture(all, view_of(block));
    }

    /// Where each node of a model is, for `MODEL [CLIP SHARE]`.
    std::vector<mat4> frames_of(const model_data& model, const statement& line, const mat4& around) {
        const reading in(line, m_scope, m_chance);
        std::vector<pose> poses;
        for (const model_node& part : model.m_nodes) poses.push_back(part.m_rest);
        // The line's own placement replaces the root's rest pose, and a clip track on node 0 may
        // then change it again.
        poses[0] = {in.option("at", vec3(0)), from_euler(in.option("rot", vec3(0))), in.option("scale", vec3(1))};
        if (!line.m_arguments.empty()) {
            const clip* motion = model.find_clip(line.argument(0));
            if (!motion) line.fail("there is no clip '" + line.argument(0) + "'");
            // The second argument is a share of the clip's length: 0.5 of a clip of length 2 is
            // sampled at 1.
            for (const clip_track& track : motion->m_tracks)
                sample_track(track, in.number(1) * motion->m_length, poses[track.m_node]);
        }
        std::vector<mat4> frames;
        // A parent must stand before its children in m_nodes, as add_bone ensures, because its
        // frame is read while the list is still growing.
        for (size_t i = 0; i < poses.size(); ++i)
            frames.push_back((i == 0 ? around : frames[model.m_nodes[i].m_parent]) * matrix_of(poses[i]));
        return frames;
    }

    void show(mesh& all, const statement& line, const mat4& around) {
        const auto found = m_models.find(line.m_verb);
        if (found == m_models.end() || !found->second.m_nodes[0].m_mesh)
            line.fail("there is no model '" + line.m_verb + "'");
        const std::vector<model_node>& nodes = found->second.m_nodes;
        const mesh& shape = *nodes[0].m_mesh;
        const std::vector<mat4> frames = frames_of(found->second, line, around);
        for (const uint32_t index : shape.m_triangles) {
            mesh_vertex vertex = shape.m_vertices[index];
            const int joint = vertex.m_joints[0];
            // The bind pose first takes a skinned vertex to coordinates around its bone's origin,
            // then the bone's frame carries it to the posed place. Without bind poses the root's
            // frame moves the whole mesh.
            const mat4 frame =
                shape.m_bind_poses.empty() ? frames[0] : frames[nodes[0].m_joints[joint]] * shape.m_bind_poses[joint];
            vertex.m_position = frame * vec4(vertex.m_position, 1);
            vertex.m_normal = direction_of(frame * vec4(vertex.m_normal, 0));
            all.m_triangles.push_back(uint32_t(all.m_vertices.size()));
            all.m_vertices.push_back(vertex);
        }
        for (const statement& held : line.m_body) {
            const std::string* bone = held.option("on");
            // Without `on` the held model hangs from the root node. The chosen frame goes down as
            // `around`, so the held line's `at` and `rot` count from there.
            const auto holder = bone ? std::ranges::find(nodes, *bone, &model_node::m_name) : nodes.begin();
            if (holder == nodes.end())
                held.fail(bone ? "there is no bone '" + *bone + "'" : "there is no bone to hold it");
            show(all, held, frames[holder - nodes.begin()]);
        }
    }

    const library& m_library;
    std::map<std::string, model_data> m_models;
    picture_view m_view;
    scope m_scope;
    dice m_chance;
};

}  // namespace

std::map<std::string, texture> build_pictures(std::string_view text, const std::string& file, const library& shared) {
    return studio(shared).run(parse(text, file));
}

}  // namespace dw::recipe
