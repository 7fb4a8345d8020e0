// Draws templates and models side by side into a picture, for whoever makes them. See docs/models.md.

#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/node_template.h"

#include <CLI/CLI.hpp>

namespace dw {
namespace {

constexpr double k_step = 1.0 / 60;

struct preview_options {
    std::string m_picture;
    std::vector<std::string> m_subjects;
    std::string m_scene = "scene/glimmer";
    float m_spacing = 2.4F, m_pitch = 35, m_yaw = 150, m_seconds = 0.25F;
    // Zero or less lets preview() choose from the number of subjects.
    int m_columns = 0;
};

node& from_text(const std::string& text) { return node_template::load({"preview", "xml", text})->instantiate(); }

/// "path", or "path:clip:share" for a model held at that share of a clip.
node& place(const std::string& subject) {
    const std::vector<std::string> parts = CLI::detail::split(subject, ':');
    // Anything outside "model/" is instantiated as a template, and parts after a colon are
    // ignored.
    if (!parts[0].starts_with("model/")) return instantiate(parts[0]);
    node& shown = from_text(fmt::format(R"(<mesh_renderer model="{}"/>)", parts[0]));
    const auto model = shown.get<mesh_renderer>()->m_model;
    if (parts.size() == 3) {
        const clip& motion = need(model->find_clip(parts[1]), "the clip " + parts[1]);
        clip_mixer mixer;
        mixer.start(shown, model, motion, 0);
        // A share of 0.5 in a clip of length 2 advances by 1. The mixer ends with this block, so
        // the later engine steps don't carry it further.
        mixer.advance(std::stof(parts[2]) * motion.m_length, 1);
    }
    return shown;
}

/// A subject that ends in "/" stands for all in that folder.
std::vector<std::string> all_subjects(const std::vector<std::string>& named) {
    std::vector<std::string> all;
    // Keeps the order of the command line, and a subject named twice is shown twice.
    for (const std::string& each : named)
        for (const std::string& path : each.ends_with('/') ? use<assets>().list(each) : std::vector{each})
            all.push_back(path);
    return all;
}

void build_stage(const preview_options& options, vec2 extent) {
    instantiate(options.m_scene);
    use<atmosphere>().m_fog = false;
    from_text(R"(<light kind="directional" rotation="50 25 0" color="#ffe2bc" intensity="0.9"/>)");
    from_text(R"(<mesh_renderer model="model/tile/open" tint="#5a4a44" scale="200"/>)");
    node& eye = from_text(R"(<camera field_of_view="20" near="1" far="400"/>)");
    // The depth between the first and last row, foreshortened by the pitch, plus room for one
    // subject's height. With spacing 2.4, pitch 35 and two rows, extent.y is 7.2, giving 4.8 *
    // 0.574 + 2.64, about 5.4.
    const float tall =
        (extent.y - options.m_spacing) * std::sin(glm::radians(options.m_pitch)) + options.m_spacing * 1.1F;
    eye.set_euler({options.m_pitch, 0, 0});
    // Needs the rotation set first, because forward() depends on it. The eye backs away from a
    // point slightly above the grid's centre. The factor 3.1 belongs to the field of view of 20: a
    // height h fills 20 degrees at about 2.84 h, so the rest is margin, and changing one means
    // changing the other.
    eye.set_position(k_up * options.m_spacing * 0.3F - eye.forward() * std::max(tall, extent.x * 0.6F) * 3.1F);
}

void preview(const preview_options& options, const std::filesystem::path& content) {
    engine running;
    // Must come before all_subjects(), which lists folders through this service.
    provide<assets>(std::make_unique<assets>(content));
    const std::vector<std::string> subjects = all_subjects(options.m_subjects);
    const int count = int(subjects.size());
    const int columns = options.m_columns > 0 ? options.m_columns : std::min(count, to_int(std::sqrt(count * 2.0) + 1));
    // Rows are rounded up: 7 subjects in 3 columns make (7 + 2) / 3 = 3. An empty folder can leave
    // zero columns, hence the guard on the divisor.
    const vec2 cells(columns, (count + columns - 1) / std::max(columns, 1));
    const vec2 pitch = vec2(1, 1.5F) * options.m_spacing;
    for (int i = 0; i < count; ++i) {
        // Centres the grid on the origin, where build_stage() aims. In 3 columns and 2 rows at
        // spacing 2.4, subject 4 is in column 1, row 1, so at is (0, 1.8) and z becomes -1.8.
        const vec2 at = (vec2(i % columns, i / columns) - (cells - 1.F) / 2.F) * pitch;
        node& shown = place(subjects[i]);
        shown.set_position({at.x, 0, -at.y});
        shown.set_rotation(from_yaw(options.m_yaw));
    }
    // Checked after placing, so a subject that brings its own main camera is seen through it; the
    // scene and pitch options then have no effect.
    if (!camera::main()) build_stage(options, cells * pitch);
    // Simulated time in fixed steps, independent of the clock; zero seconds runs no step.
    for (double time = 0; time < options.m_seconds; time += k_step) running.step(k_step);
    use<display>().set_quality(display::k_quality_levels - 1);
    use<display>().save_screenshot(options.m_picture);
}

}  // namespace
}  // namespace dw

// Setting up the command line throws only on a mistake in this file, which should end it loudly.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int count, char** arguments) {
    dw::preview_options options;
    CLI::App command("Draws templates and models of the baked content into a picture.");
    command.add_option("picture", options.m_picture, "The PNG file to write")->required();
    command.add_option("subjects", options.m_subjects, "Asset paths, folder/ or model:clip:share")->required();
    command.add_option("--scene", options.m_scene, "Whose atmosphere to use");
    command.add_option("--spacing", options.m_spacing);
    command.add_option("--columns", options.m_columns);
    command.add_option("--pitch", options.m_pitch, "Of the camera");
    command.add_option("--yaw", options.m_yaw, "Of the subjects");
    command.add_option("--seconds", options.m_seconds, "How long to let them run first");
    // Returns from main by itself on a bad command line or on --help.
    CLI11_PARSE(command, count, arguments);
    // Found beside the executable, whatever the working directory; the /proc path ties this to
    // Linux.
    const auto content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    return dw::guarded("preview", [&] { dw::preview(options, content); }) ? 0 : 1;
}
