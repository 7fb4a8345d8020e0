// Bakes the one-line icon recipes of *.icons files; docs/icons.md describes them.

#include <fmt/format.h>

#include <map>
#include <sstream>

#include "../step.h"
#include "platform/formats/json.h"
#include "platform/formats/text.h"
#include "svg.h"

namespace dw {
namespace {

// Also compared with the job's own source, so that the shared sheet does not read itself a second
// time.
constexpr const char* k_shared_file = "icon/shared.icons";
constexpr int k_default_pixels = 128;

/// The recipes of one file, read line by line.
class icon_sheet {
public:
    // The folder keeps its trailing slash: "icon/a/b.icons" gives "icon/a/". A source without a
    // slash gives an empty folder, because npos + 1 is 0.
    explicit icon_sheet(bake_job& job) : m_job(job), m_folder(job.source().substr(0, job.source().rfind('/') + 1)) {}

    void bake() {
        // The shared sheet goes first, so its materials and shapes are known to the job's own
        // recipes, and an own line of the same name replaces the shared one.
        if (m_job.source() != k_shared_file) read(m_job.read(k_shared_file));
        read(m_job.text());
    }

private:
    using words = std::vector<std::string>;

    void read(const std::string& text) {
        std::istringstream lines(text);
        m_line = 0;
        for (std::string line; std::getline(lines, line);) {
            ++m_line;
            const words recipe = split_words(line);
            if (recipe.empty() || recipe[0].starts_with('#')) continue;
            // A directive with the wrong number of words matches none of these branches and ends
            // in bake_icon, which rejects names that start with "@".
            if (recipe[0] == "@material" && recipe.size() == 4) {
                // Joined into the same "#from:#to" form that a recipe may write in place of a
                // material's name, so material() splits both alike.
                m_materials[recipe[1]] = recipe[2] + ':' + recipe[3];
            } else if (recipe[0] == "@shape" && recipe.size() > 2) {
                m_own_shapes[recipe[1]] =
                    fmt::format(R"(<path fill="currentColor" d="{}"/>)", join(std::span(recipe).subspan(2), " "));
            } else if (recipe[0] == "@also") {
                // Replaces the former list and holds for the icons below it; a bare "@also" ends
                // the copying.
                m_copies.assign(recipe.begin() + 1, recipe.end());
            } else {
                bake_icon(recipe);
            }
        }
    }

    void bake_icon(const words& recipe) {
        if (recipe.size() < 3 || recipe[0].starts_with('@'))
            m_job.fail(m_line, "expected: NAME SHAPE MATERIAL [options]");
        int pixels = k_default_pixels;
        std::string pose, badge;
        for (size_t i = 3; i < recipe.size(); ++i) {
            const std::string& option = recipe[i];
            // The words that follow the option. With six words and the option at index 4, one is
            // left: enough for "size", too few for "badge".
            const size_t left = recipe.size() - i - 1;
            if (option == "flip") {
                // SVG applies the last transform of a list first, so "flip turn 30" turns the
                // shape and then mirrors the result.
                pose += " scale(-1 1)";
            } else if (option == "turn" && left >= 1) {
                pose += fmt::format(" rotate({})", number(recipe[++i]));
            } else if (option == "size" && left >= 1) {
                pixels = number(recipe[++i]);
            } else if (option == "badge" && left >= 2) {
                // At 0.48 the 512-unit shape is about 246 wide and spans 17 to 263 on both axes,
                // inside the picture's edge at 276. The gradient starts at 40 because it is
                // measured in the picture's units, not the badge's.
                badge = layer("badge", recipe[i + 1], recipe[i + 2], "translate(140 140) scale(0.48)", 40);
                i += 2;
            } else {
                m_job.fail(m_line, fmt::format("\"{}\" is no option, or lacks its values", option));
            }
        }
        // The view leaves 20 units around the 512-unit shape, room for the 17 by which the
        // outline's stroke reaches outwards. The badge comes second and so lies on top.
        const std::string picture = svg_to_png(fmt::format(
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="-276 -276 552 552">{1}{2}</svg>)",
            pixels, layer("main", recipe[1], recipe[2], pose, -210), badge));

        write(recipe[0], picture);
        // With "@also /ui/big_*", the icon "sword" is written again as "ui/big_sword.png" from the
        // same bytes, without another rendering.
        for (const std::string& pattern : m_copies) write(replace_all(pattern, "*", recipe[0]), picture);
    }

    /// A shape under its dark outline, centred on the origin. The gradient stays upright however the shape is posed.
    std::string layer(std::string_view id, const std::string& shape_name, const std::string& material_name,
                      const std::string& pose, int top) {
        // Without a fill of its own the shape inherits the one of the group around it: white in
        // the mask, dark in the outline.
        const std::string body = replace_all(shape(shape_name), R"(fill="currentColor")", "");
        const words stops = material(material_name);
        // The pose moves only the mask and the outline. The gradient fills a rectangle that is
        // never transformed and shows through the mask. The id keeps the main layer's gradient and
        // mask apart from the badge's in the one document.
        return fmt::format(
            R"svg(<linearGradient id="{0}" gradientUnits="userSpaceOnUse" x1="0" y1="{1}" x2="0" y2="{2}">)svg"
            R"svg(<stop stop-color="{3}"/><stop offset="1" stop-color="{4}"/></linearGradient>)svg"
            R"svg(<mask id="{0}_shape"><g fill="#fff" transform="{5} translate(-256 -256)">{6}</g></mask>)svg"
            R"svg(<g fill="#100e1a" stroke="#100e1a" stroke-width="34" stroke-linejoin="round")svg"
            R"svg( transform="{5} translate(-256 -256)">{6}</g>)svg"
            R"svg(<rect x="-276" y="-276" width="552" height="552" fill="url(#{0})" mask="url(#{0}_shape)"/>)svg",
            id, top, 230, stops[0], stops[1], pose, body);
    }

    std::string shape(const std::string& name) {
        if (const auto own = m_own_shapes.find(name); own != m_own_shapes.end()) return own->second;
        // Parsed on the first call that needs it and then kept for later sheets of the same
        // process.
        static const auto k_set = nlohmann::json::parse(m_job.read_installed(DW_ICON_SHAPES)).at("icons");
        if (!k_set.contains(name))
            m_job.fail(m_line, fmt::format("there is no shape \"{}\"; tools/icons/find lists them", name));
        return k_set[name].at("body");
    }

    words material(const std::string& name) {
        const auto known = m_materials.find(name);
        // An unknown name is taken as the colours themselves, so "#ffe08a:#a06010" works without a
        // "@material" line, while a misspelt name gives one part and fails below.
        words stops = split(known != m_materials.end() ? known->second : name, ':');
        if (stops.size() != 2 || !stops[0].starts_with('#') || !stops[1].starts_with('#'))
            m_job.fail(m_line, fmt::format("there is no material \"{}\" in {}", name, k_shared_file));
        return stops;
    }

    int number(const std::string& word) const {
        const auto value = parse_int(word);
        if (!value) m_job.fail(m_line, fmt::format("\"{}\" is not a whole number", word));
        return *value;
    }

    void write(const std::string& name, const std::string& picture) {
        // A leading slash counts from the root of the output, any other name from the sheet's
        // folder: in "icon/a/b.icons", "/map/x" gives "map/x.png" and "x" gives "icon/a/x.png".
        const std::string file = (name.starts_with('/') ? name.substr(1) : m_folder + name) + ".png";
        // Copies pass through here too, so a pattern without "*" fails at the second icon it
        // applies to.
        if (m_job.outputs().contains(file)) m_job.fail(m_line, fmt::format("\"{}\" is made twice", name));
        m_job.write(file, picture);
    }

    bake_job& m_job;
    std::string m_folder;
    int m_line = 0;
    std::map<std::string, std::string> m_materials, m_own_shapes;
    words m_copies;
};

const bake_step_registration k_step({.m_extension = "icons", .m_version = 2, .m_run = [](bake_job& job) {
                                         icon_sheet(job).bake();
                                     }});

}  // namespace
}  // namespace dw
