/*
 * Runs the parsed statements of a recipe and collects one model_data for each `model` block. run
 * picks a handler by verb, and handlers send nested blocks through run_in again, so the walk is
 * recursive. Position, colour, variables and current bone travel down in a scope that is mostly
 * copied, so what a block changes ends with it. The nodes, mesh and bones of the model under way
 * are members instead, and build_model opens them, runs the body, binds the skin and hands the
 * result over.
 */
#include "bake/model/model_recipe.h"

#include "bake/model/clip_recipe.h"
#include "bake/model/surface.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace dw::recipe {
namespace {

// A definition that calls itself or a file that uses itself also goes through run_in, so this
// limit ends it with a fault.
constexpr int k_max_depth = 48;
constexpr int k_max_repeats = 500;
constexpr size_t k_max_vertices = 200'000;
const std::set<std::string> k_common_options = {"at", "rot", "scale", "color", "glow", "vary", "rough"};

// The x flip acts before `frame`, so the mirror plane is the frame's own x = 0.
mat4 flipped(const mat4& frame) { return glm::scale(frame, vec3(-1, 1, 1)); }

class interpreter {
public:
    explicit interpreter(const library& shared) : m_library(shared) {}

    std::vector<model_data> run_file(std::string_view text, const std::string& file) {
        scope outermost;
        run_in(parse(text, file), outermost);
        return std::move(m_finished);
    }

private:
    struct bone_frame {
        mat4 m_frame;
        bool m_mirrored;
    };

    // `here` is a reference, so a `let` is seen by the lines after it in the same block.
    void run_in(const std::vector<statement>& block, scope& here) {
        for (const statement& line : block) {
            if (++m_depth > k_max_depth) line.fail("blocks are nested too deeply");
            run(line, here);
            --m_depth;
        }
    }

    void run_body(const statement& line, scope inner) { run_in(line.m_body, inner); }

    // Order matters: the first four verbs are tried before the check for an open model, and call
    // comes last, so a built-in verb wins over a definition of the same name.
    void run(const statement& line, scope& here) {
        const std::string& verb = line.m_verb;
        if (verb == "use") return include(line, here);
        if (verb == "let") return assign(line, here);
        if (verb == "def") return define(line);
        if (verb == "model") return build_model(line, here);
        if (m_model.m_nodes.empty()) line.fail("'" + verb + "' must stand inside a model");
        if (verb == "group") return run_body(line, enter(line, here));
        if (verb == "mirror") return mirror(line, here);
        if (verb == "repeat" || verb == "ring") return repeat(line, here);
        if (verb == "if") return run_if(line, here);
        if (verb == "bone") return add_bone(line, here);
        if (verb == "on") return run_on_bone(line, here);
        if (verb == "clip") return add_clip(line, here);
        if (const auto options = shape_options(verb)) return add_solid(line, enter(line, here, *options));
        call(line, here);
    }

    /// The scope inside a statement, after its common options.
    scope enter(const statement& line, scope inner, const std::set<std::string>& own_options = {}) {
        for (const auto& [name, text] : line.m_options)
            if (!k_common_options.contains(name) && !own_options.contains(name))
                line.fail("'" + line.m_verb + "' has no option '" + name + "'");
        const reading in(line, inner, m_chance);
        // Each step multiplies on the right, so a point is scaled first, then turned, then moved,
        // and `at` counts in the units of the surrounding frame. With `at` (1, 0, 0) and `scale`
        // 2, the point (1, 0, 0) lands at (3, 0, 0).
        inner.m_frame = glm::translate(inner.m_frame, in.option("at", vec3(0)));
        inner.m_frame *= glm::mat4_cast(from_euler(in.option("rot", vec3(0))));
        inner.m_frame = glm::scale(inner.m_frame, in.option("scale", vec3(1)));
        inner.m_color = in.option("color", inner.m_color);
        inner.m_glow = in.option("glow", inner.m_glow);
        inner.m_vary = in.option("vary", inner.m_vary);
        inner.m_rough = in.option("rough", inner.m_rough);
        return inner;
    }

    void include(const statement& line, scope& here) {
        const std::string& path = line.argument(0);
        const auto text = m_library(path);
        if (!text) line.fail("there is no '" + path + "' to use");
        // It runs in the caller's own scope, not a copy, so variables that the file sets stay for
        // the lines after `use`.
        run_in(parse(*text, path), here);
    }

    void assign(const statement& line, scope& here) {
        for (const auto& [name, text] : line.m_options)
            here.m_variables[name] = reading(line, here, m_chance).any(text);
    }

    void define(const statement& line) {
        if (!m_model.m_nodes.empty()) line.fail("'def' must stand outside models");
        m_definitions[line.argument(0)] = line;
    }

    void call(const statement& line, const scope& here) {
        const auto found = m_definitions.find(line.m_verb);
        if (found == m_definitions.end()) line.fail("unknown command '" + line.m_verb + "'");
        const statement& definition = found->second;
        std::set<std::string> parameters;
        for (const auto& [name, text] : definition.m_options) parameters.insert(name);
        scope inner = enter(line, here, parameters);
        for (const auto& [name, fallback] : definition.m_options) {
            // A given value is read in the caller's scope, so a `size` given in terms of `size`
            // means the caller's. A fallback is read in the inner scope, where it can use
            // parameters already set.
            const std::string* given = line.option(name);
            inner.m_variables[name] =
                given ? reading(line, here, m_chance).any(*given) : reading(definition, inner, m_chance).any(fallback);
        }
        run_in(definition.m_body, inner);
    }

    // Runs the body a second time with the frame flipped and m_mirrored toggled. Both runs draw
    // from the same m_chance, so random values can differ between the two sides.
    void mirror(const statement& line, const scope& here) {
        scope inner = enter(line, here);
        run_body(line, inner);
        inner.m_frame = flipped(inner.m_frame);
        inner.m_mirrored = !inner.m_mirrored;
        run_body(line, inner);
    }

    void repeat(const statement& line, const scope& here) {
        const reading in(line, here, m_chance);
        const int count = in.count(in.number(0), 0, k_max_repeats);
        // Entered once before the loop, so a random value in the line's options is shared by all
        // copies.
        const scope outer = enter(line, here);
        for (int i = 0; i < count; ++i) {
            scope inner = outer;
            inner.m_variables[line.m_arguments.size() > 1 ? line.argument(1) : "i"] = {float(i)};
            // A `ring` of 4 turns its copies by 0, 90, 180 and 270 degrees about the outer frame's
            // y axis.
            if (line.m_verb == "ring") inner.m_frame *= glm::mat4_cast(from_euler({0, 360.f * i / count, 0}));
            run_body(line, inner);
        }
    }

    void run_if(const statement& line, const scope& here) {
        if (reading(line, here, m_chance).number(0) > 0) run_body(line, here);
    }

    // `hand_r` becomes `hand_l` in a mirrored scope, which keeps the second run of a `mirror` from
    // clashing with the bones of the first.
    static std::string bone_name(const statement& line, const scope& here) {
        return here.m_mirrored ? other_side(line.argument(0)) : line.argument(0);
    }

    int find_bone(const std::string& name) const {
        const auto found = std::ranges::find(m_model.m_nodes, name, &model_node::m_name);
        return found == m_model.m_nodes.end() ? -1 : int(found - m_model.m_nodes.begin());
    }

    void add_bone(const statement& line, const scope& here) {
        const std::string name = bone_name(line, here);
        if (find_bone(name) >= 0) line.fail("there is already a bone '" + name + "'");
        if (m_bones.size() == mesh::k_max_joints) line.fail("too many bones");
        scope inner = enter(line, here);
        inner.m_bone = int(m_bones.size());
        pose rest;
        // Just the offset between the two origins is kept, along the model's axes: a bone at
        // height 1.5 under one at 1 gets 0.5. A turn or scale of the frame affects what is built
        // on the bone but is not recorded here, and bind_skin relies on that.
        rest.m_position = inner.m_frame[3] - m_bones[here.m_bone].m_frame[3];
        m_model.m_nodes.push_back({name, here.m_bone, rest, {}, {}});
        m_bones.push_back({inner.m_frame, inner.m_mirrored});
        run_body(line, inner);
    }

    void run_on_bone(const statement& line, scope inner) {
        inner.m_bone = find_bone(bone_name(line, inner));
        if (inner.m_bone < 0) line.fail("there is no bone '" + line.argument(0) + "'");
        const bone_frame& bone = m_bones[inner.m_bone];
        // A bone made on one side but visited from the other needs the flip, so that shapes put on
        // a middle bone inside a `mirror` come out on both sides.
        inner.m_frame = bone.m_mirrored == inner.m_mirrored ? bone.m_frame : flipped(bone.m_frame);
        run_body(line, enter(line, inner));
    }

    void add_solid(const statement& line, const scope& inner) {
        add_shape(m_mesh, line, inner, m_chance);
        if (m_mesh.m_vertices.size() > k_max_vertices) line.fail("the model has grown too large");
    }

    /// A later clip replaces an earlier one of its name, so a model can depart from a shared set.
    void add_clip(const statement& line, const scope& here) {
        clip made = build_clip(line, here, m_model, m_chance);
        std::erase_if(m_model.m_clips, [&](const clip& other) { return other.m_name == made.m_name; });
        m_model.m_clips.push_back(std::move(made));
    }

    void build_model(const statement& line, const scope& here) {
        if (!m_model.m_nodes.empty()) line.fail("a model cannot stand inside another");
        m_chance = dice(line.argument(0));
        // The root node must exist before the body runs, since run takes an empty m_nodes to mean
        // that no model is open.
        m_model.m_nodes.emplace_back().m_name = line.argument(0);
        m_bones = {{mat4(1), false}};
        run_body(line, enter(line, here));
        if (m_bones.size() > 1) bind_skin();
        if (!m_mesh.m_triangles.empty()) m_model.m_nodes[0].m_mesh = std::make_shared<mesh>(std::exchange(m_mesh, {}));
        m_finished.push_back(std::exchange(m_model, {}));
    }

    /// Makes joints of only those bones that carry something.
    void bind_skin() {
        std::vector<int>& joints = m_model.m_nodes[0].m_joints;
        for (mesh_vertex& vertex : m_mesh.m_vertices) {
            const int bone = vertex.m_joints[0];
            // m_joints[0] held a bone number and now becomes a place in `joints`. If the first
            // vertex sits on bone 3, the search of the empty list gives 0, which is just where 3
            // is pushed below.
            vertex.m_joints[0] = uint8_t(std::ranges::find(joints, bone) - joints.begin());
            if (vertex.m_joints[0] < joints.size()) continue;
            joints.push_back(bone);
            // Pushed in step with `joints`, so that both lists share an index.
            m_mesh.m_bind_poses.push_back(glm::translate(mat4(1), -vec3(m_bones[bone].m_frame[3])));
        }
    }

    const library& m_library;
    std::map<std::string, statement> m_definitions;
    std::vector<model_data> m_finished;
    dice m_chance;
    int m_depth = 0;

    model_data m_model;
    mesh m_mesh;
    // m_bones[i] holds the frame of m_model.m_nodes[i], so the two must grow together.
    std::vector<bone_frame> m_bones;
};

}  // namespace

std::vector<model_data> build_models(std::string_view text, const std::string& file, const library& shared) {
    return interpreter(shared).run_file(text, file);
}

}  // namespace dw::recipe
