/*
 * Recipe text is turned into models and pictures, and the tests judge the results by volume,
 * pixels and error messages. Model text goes through one helper that also stands in for the files
 * a recipe can pull in with "use", so no test reads from disk. The figure with two mirrored arms
 * and a flapping clip is shared: the picture test poses it, and the glTF tests write it to bytes
 * and read it back, whole and damaged.
 */
#include "bake/model/model_recipe.h"
#include "bake/model/picture_recipe.h"
#include "platform/base/fault.h"

#include <gmock/gmock.h>

namespace dw {
namespace {

model_data build(const std::string& text) {
    const auto shared = [](const std::string& path) -> std::optional<std::string> {
        // The unknown command in "broken" is a fault only when a recipe calls it: shapes that use
        // only "peg" from the same text must still build.
        if (path == "lib") return "def peg tall=1 { box 1,tall,1 }\ndef broken { boks 1 }";
        return path == "itself" ? std::optional<std::string>("use itself") : std::nullopt;
    };
    return recipe::build_models(text, "a.model", shared).at(0);
}

/// Positive only when the faces of a closed shape look outward.
float volume_of(const mesh& shape) {
    float volume = 0;
    for (size_t i = 0; i < shape.m_triangles.size(); i += 3) {
        const auto corner = [&](size_t n) { return shape.m_vertices[shape.m_triangles[i + n]].m_position; };
        // Each triangle forms a tetrahedron with the origin, of signed volume a·(b×c)/6. Over a
        // closed surface the parts outside the shape cancel, so the box 1,2,3 gives 6 even when it
        // stands at 5,0,0.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

const std::string k_figure = R"(model figure {
    mirror { bone arm_r at=1,2,0 { box 0.5 at=0.25,0,0 color=#804020 glow=0.5 } }
    clip flap 2 loop { key 0.5 arm_*=0,0,90 arm_r.move=1,0,0 ; event 0.25 whoosh }
})";

TEST(model_recipe, shapes_are_closed_and_face_outward) {
    // A mirrored copy must have its triangles turned round: otherwise its volume would be -1 and
    // the pair would sum to 0, not 2. In the last case i runs from 0 to 2, so the pegs are 1, 3
    // and 5 tall and sum to 9, though they stand in one place.
    const std::pair<const char*, float> cases[] = {
        {"box 1,2,3 at=5,0,0", 6},
        {"box 2 bevel=0.01", 8},
        {"mirror { box 1 at=3,0,0 }", 2},
        {"sphere 1 sides=64", 4.18F},
        {"rock 1", 2.54F},
        {"cone 1 3 sides=64", 3.14F},
        {"torus 2 0.5 sides=64", 6.27F},
        {"tube 0,0,0,1 2,0,0,1 sides=4", 4},
        {"plate 0,0 0,1 1,1 1,0 depth=2", 2},
        {"blade 0,0 1,0 1,1 0,1 depth=3", 1},
        {"repeat 3 { peg tall=(i+1)*2-1 }", 9},
    };
    for (const auto& [line, volume] : cases) {
        const model_data made = build(std::string("use lib\nmodel m { ") + line + " }");
        EXPECT_NEAR(volume_of(*made.m_nodes[0].m_mesh), volume, 0.02) << line;
    }
}

TEST(model_recipe, mistakes_name_file_and_line) {
    // An unclosed brace is blamed on the line that opens it, and a mistake inside a used file on
    // that file's own line, not on the caller's. A file that uses itself must end in a fault
    // rather than endless recursion.
    const std::pair<const char*, const char*> cases[] = {
        {"model m {\n box 1 colour=1\n}", "a.model:2: 'box' has no option 'colour'"},
        {"model m {\n\n box 1,2 }", "a.model:3: '1,2' should be 3"},
        {"model m { box wide }", "a.model:1: unknown name 'wide'"},
        {"model m { box 1/0 }", "a.model:1: division by zero"},
        {"model m {\n box 1", "a.model:1: '{' is never closed"},
        {"model m { sphere 1 sides=1e9 }", "a.model:1: a count must be"},
        {"model m { tube 0,0,0,1 }", "a.model:1: 'tube' needs more"},
        {"model m { clip c 1 {\n key 0 tail=5 } }", "a.model:2: 'm' has no bone 'tail'"},
        {"use lib\nmodel m { broken }", "lib:2: unknown command 'boks'"},
        {"use nothing", "a.model:1: there is no 'nothing'"},
        {"use itself", "itself:1: blocks are nested too deeply"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([&] { build(text); }, testing::ThrowsMessage<fault>(testing::StartsWith(message)));
}

TEST(picture_recipe, draws_a_posed_model_on_a_clear_ground) {
    const auto shared = [](const std::string&) { return k_figure; };
    const auto pictures = recipe::build_pictures(R"(use figure
        camera size=100 from=0,2,-10 to=0,2,0 angle=33.4
        picture still { figure }
        picture posed { figure flap 0.5 })",
                                                 "a.pictures", shared);
    // A unit is a sixth of the width, so the right arm is at column 71 and the clip carries it to 83.
    EXPECT_EQ(pictures.at("still").pixel(71, 50).a, 1);
    // At distance 10 the 33.4 degree view is 2·10·tan(16.7°) = 6 units wide, about 16.7 pixels
    // each. Posed, the arm's bone is at x=2, and the quarter turn lays the box's 0.25 offset along
    // y, about 4 rows from the middle: hence 83, 54.
    EXPECT_EQ(pictures.at("still").pixel(83, 54).a, 0);
    EXPECT_EQ(pictures.at("posed").pixel(71, 50).a, 0);
    EXPECT_GT(pictures.at("posed").pixel(83, 54).r, 0.3);
    EXPECT_THAT([&] { recipe::build_pictures("picture p {\n nobody }", "a.pictures", shared); },
                testing::ThrowsMessage<fault>(testing::StartsWith("a.pictures:2: ")));
}

TEST(gltf, a_model_comes_back_as_it_was_written) {
    const model_data written = build(k_figure), read = read_gltf(write_gltf(written), "figure.glb");
    // One node carries the mesh and the mirrored bone gives two more, with arm_l at the negated x.
    ASSERT_EQ(read.m_nodes.size(), 3U);
    EXPECT_EQ(read.m_nodes[2].m_name, "arm_l");
    EXPECT_EQ(read.m_nodes[2].m_rest.m_position, vec3(-1, 2, 0));

    const mesh &before = *written.m_nodes[0].m_mesh, &after = *read.m_nodes[0].m_mesh;
    EXPECT_EQ(after.m_triangles, before.m_triangles);
    EXPECT_EQ(after.m_bind_poses, before.m_bind_poses);
    EXPECT_EQ(after.m_vertices.back().m_position, before.m_vertices.back().m_position);
    EXPECT_EQ(after.m_vertices.back().m_joints[0], 1);
    EXPECT_EQ(after.m_vertices.back().m_glow, 0.5F);
    // Only colour is allowed a small difference; the other values compared here must come back
    // exactly equal.
    EXPECT_NEAR(after.m_vertices[0].m_color.r, before.m_vertices[0].m_color.r, 1e-4);

    const clip& flap = need(read.find_clip("flap"));
    EXPECT_TRUE(flap.m_loop);
    // The clip's one written key is at 0.5, so the length must come back as declared and not as
    // the time of that key.
    EXPECT_EQ(flap.m_length, 2);
    EXPECT_EQ(flap.m_events.at(0).m_name, "whoosh");
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(flap.m_tracks.at(i).m_values, written.m_clips[0].m_tracks.at(i).m_values);
}

TEST(gltf, a_damaged_file_is_read_or_refused_by_name) {
    const std::string whole = write_gltf(build(k_figure));
    EXPECT_THROW(read_gltf(whole.substr(0, whole.size() / 2), "figure.glb"), fault);
    int refused = 0;
    for (size_t at = 0; at < whole.size(); ++at) {
        // Overwriting one digit keeps the file's size, so what breaks is a count, index or offset
        // rather than the layout. Digit bytes in the binary part are hit too, and a 9 stays as it
        // was, so some copies still load.
        if (!std::isdigit(static_cast<unsigned char>(whole[at]))) continue;
        std::string damaged = whole;
        damaged[at] = '9';
        try {
            read_gltf(damaged, "figure.glb");
        } catch (const fault& error) {
            ++refused;
            ASSERT_THAT(error.what(), testing::StartsWith("figure.glb: "));
        }
    }
    // Without a minimum, a reader that accepted every damaged copy would pass.
    EXPECT_GT(refused, 50);
}

}  // namespace
}  // namespace dw
