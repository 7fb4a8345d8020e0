/*
 * Turns an actor's XML description into an actor_script: measures, parts, sockets, animator hooks
 * and action sets. load walks the children of the root and hands most of them to a reader for that
 * kind of element. Script entries have two sources, XML elements through read_entry and single
 * lines through s_action::from_line, and the accessors of s_action hide the difference. The table
 * in extras_of serves both read_entry and entry_attributes, so what is read and what is listed for
 * a type agree.
 */
#include "units/actor/actor_script.h"

#include "core/game.h"
#include "platform/assets/asset_file.h"
#include "platform/base/fault.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {
namespace {

/// The attributes that some entry types must have besides their values.
struct extra_attributes {
    std::vector<std::string_view> m_types;
    // Required texts, stored in m_string in this order; the first is what s_action::name answers.
    std::vector<const char*> m_texts;
    // The one required number, stored in m_floats, or null if the type has none.
    const char* m_number = nullptr;
    // Whether the type may have "follow", which is stored in m_ints and counts as 1 when it is
    // left out.
    bool m_follows = false;
};

const extra_attributes* extras_of(std::string_view type) {
    // Each type stands in one row only, since the search stops at the first match. A row reads
    // types, texts, number, follow: "entity_bone" must have "name", "bone" and "remove_time" and
    // may have "follow".
    static const extra_attributes k_extras[] = {
        {{"anim", "show_effect_object", "hide_effect_object", "show_effect_object_trail", "hide_effect_object_trail",
          "action", "target_action"},
         {"name"}},
        {{"mm_face"}, {"v0"}},
        {{"game_speed"}, {}, "speed"},
        {{"shake_cam", "shake_ui"}, {}, "shake"},
        {{"skill_cannon", "skill_bow"}, {"name"}, "speed"},
        {{"entity", "target_entity", "copy_effect_object"}, {"name"}, "remove_time"},
        {{"entity_bone", "target_entity_bone", "target_copy_effect_object"}, {"name", "bone"}, "remove_time", true},
        {{"entity_link"}, {"name", "bone"}, "remove_time"},
        {{"entity_cast"}, {"name", "bone", "effect", "skill", "action"}, "speed"},
        {{"sound"}, {"sound"}},
        {{"skill_export"}, {}, "export"},
        {{"message"}, {"value"}},
    };
    for (const extra_attributes& each : k_extras) {
        if (std::ranges::count(each.m_types, type) > 0) return &each;
    }
    return nullptr;
}

std::string text_of(pugi::xml_node element, const char* name) { return required_attribute<std::string>(element, name); }

s_action read_entry(pugi::xml_node element) {
    s_action entry{.m_type = text_of(element, "type")};
    // The number of values read so far names the next attribute, so reading ends at the first gap:
    // with v0, v1 and v3 the entry gets two values.
    while (const auto value = element.attribute(fmt::format("v{}", entry.m_values.size()).c_str())) {
        entry.m_values.emplace_back(value.value());
    }
    if (const extra_attributes* extras = extras_of(entry.m_type)) {
        for (const char* name : extras->m_texts) entry.m_string.push_back(text_of(element, name));
        if (extras->m_follows) entry.m_ints.push_back(optional_attribute(element, "follow", 1));
        if (extras->m_number) entry.m_floats.push_back(required_attribute<float>(element, extras->m_number));
    }
    // "loop" may be left out, which the table's required number cannot express, so it is read here
    // and added by hand in entry_attributes.
    if (entry.m_type == "sound" && element.attribute("loop")) {
        entry.m_floats.push_back(required_attribute<float>(element, "loop"));
    }
    // The translated texts go to m_string while m_values keeps the raw keys. If only v1 is given,
    // its text comes first.
    if (entry.m_type == "mm_talk") {
        for (const char* name : {"v0", "v1"}) {
            if (const auto key = element.attribute(name)) entry.m_string.push_back(tr(key.value()));
        }
    }
    return entry;
}

void read_entries(pugi::xml_node set, std::vector<s_action>& timed, std::vector<s_action>& on_events) {
    float wait = 0;
    for (const pugi::xml_node element : set.children("atcion")) {
        s_action entry = read_entry(element);
        // Waits add up and shift all later entries of the set: after a wait of 0.5 an entry at 0.2
        // is stored as 0.7, and after a further wait of 1 the same time gives 1.7. The sum is
        // raised before the time is read, so a wait with a time of its own is shifted by itself as
        // well.
        if (entry.m_type == "action_wait") wait += required_attribute<float>(element, "v0");
        // A time takes precedence over an event if both are given. An entry with neither is not
        // stored, so a bare "action_wait" does nothing but shift the others.
        if (element.attribute("time")) {
            entry.m_time = wait + required_attribute<float>(element, "time");
            timed.push_back(std::move(entry));
        } else if (element.attribute("event_id")) {
            entry.m_event = text_of(element, "event_id");
            on_events.push_back(std::move(entry));
        }
    }
}

part_recipe read_part(pugi::xml_node element) {
    part_recipe part{text_of(element, "name")};
    for (const pugi::xml_node mesh : element.children("mesh")) {
        auto& piece = part.m_meshes.emplace_back(text_of(mesh, "type"), text_of(mesh, "bone"), text_of(mesh, "pack"));
        // "bone" must be present but may be empty, and then the mesh has to name a part instead.
        if (piece.m_bone.empty()) piece.m_part = text_of(mesh, "part");
        piece.m_bone_root_name = optional_attribute<std::string>(mesh, "bone_root_name");
    }
    for (const pugi::xml_node cloth : element.children("cloth")) {
        auto& set = part.m_cloths.emplace_back(text_of(cloth, "type"));
        for (const pugi::xml_node sub : cloth.children("sub")) {
            // Each sub-piece carries the type of the set it belongs to.
            set.m_subs.push_back({set.m_type, text_of(sub, "bone"), text_of(sub, "pack")});
        }
    }
    return part;
}

actor_script::socket read_socket(pugi::xml_node element) {
    const std::vector<std::string> pieces = split(text_of(element, "pos"), ',');
    // Checked before the conversion, so that the failure can point at the element: "0,1.5,-2"
    // passes, while "0,1" and "0,x,2" do not.
    if (pieces.size() != 3 || !std::ranges::all_of(pieces, [](const auto& each) { return !!parse_float(each); })) {
        xml_fail(element, "\"pos\" must be three numbers separated by commas");
    }
    return {text_of(element, "name"), {to_float(pieces[0]), to_float(pieces[1]), to_float(pieces[2])}};
}

std::vector<std::string> read_hook_lines(pugi::xml_node hook, const char* kind) {
    std::vector<std::string> lines;
    // A hook may have several groups of one kind; their lines are joined in document order.
    for (const pugi::xml_node group : hook.children(kind)) {
        for (const pugi::xml_node entry : group.children("atcion")) lines.push_back(text_of(entry, "value"));
    }
    return lines;
}

std::optional<float> read_measure(pugi::xml_node root, const char* name) {
    // An attribute that is missing reads as empty text in pugixml, so a missing and an empty
    // measure both give no value.
    if (*root.attribute(name).value() == '\0') return {};
    return required_attribute<float>(root, name);
}

}  // namespace

std::span<const script_element> script_elements() {
    // Rows hold the parent, the element and its attributes; the root has no parent. They mirror
    // what load and the readers above look up, so a change there needs its row changed here.
    static const script_element k_elements[] = {
        {"", "unit", {"name_height", "radius", "accept"}},
        {"unit", "default_part", {"name"}},
        {"unit", "part", {"name"}},
        {"part", "mesh", {"type", "bone", "pack", "part", "bone_root_name"}},
        {"part", "cloth", {"type"}},
        {"cloth", "sub", {"bone", "pack"}},
        {"unit", "add_sockets", {"name", "pos"}},
        {"unit", "animator_actions", {"name"}},
        {"animator_actions", "enters", {}},
        {"animator_actions", "exits", {}},
        {"animator_actions", "times", {}},
        {"enters", "atcion", {"value"}},
        {"exits", "atcion", {"value"}},
        {"times", "atcion", {"value"}},
        {"unit", "actions", {"name", "speed", "probability", "step"}},
        // An entry's own attributes depend on its type: see entry_attributes.
        {"actions", "atcion", {}},
    };
    return k_elements;
}

std::vector<std::string_view> entry_attributes(std::string_view type) {
    std::vector<std::string_view> names;
    if (const extra_attributes* extras = extras_of(type)) {
        // The views point into string literals, so they stay valid after the return. The numbered
        // values, "time" and "event_id" are not listed.
        names.assign(extras->m_texts.begin(), extras->m_texts.end());
        if (extras->m_follows) names.emplace_back("follow");
        if (extras->m_number) names.emplace_back(extras->m_number);
    }
    if (type == "sound") names.emplace_back("loop");
    return names;
}

s_action s_action::from_line(std::string_view line) {
    const std::vector<std::string> pieces = split(line, ',');
    s_action entry{.m_type = pieces.front(), .m_values = {pieces.begin() + 1, pieces.end()}};
    // A line does not say which values are names, so all of them go to m_string, and m_floats
    // stays empty. "entity,a,2" gives the type "entity", the name "a" and, by the rule of
    // number(), the number 2.
    entry.m_string = entry.m_values;
    return entry;
}

// Types without texts of their own leave m_string empty, and then v0 stands for the name.
const std::string& s_action::name() const { return m_string.empty() ? value(0) : m_string.front(); }

// Without a number of its own the entry uses its last value. If there are no values, the index
// wraps round to the largest size_t, which value() turns into its usual failure.
float s_action::number() const { return m_floats.empty() ? float_value(m_values.size() - 1) : m_floats.front(); }

const std::string& s_action::value(size_t index) const {
    if (index >= m_values.size()) fail("a script entry \"{}\" has too few values", m_type);
    return m_values[index];
}

float s_action::float_value(size_t index) const { return to_float(value(index)); }

int s_action::int_value(size_t index) const { return to_int(value(index)); }

std::shared_ptr<actor_script> actor_script::load(const asset_file& file) {
    const xml_file document(file.m_bytes, file.name());
    const pugi::xml_node root = document.root("unit");
    auto script = std::make_shared<actor_script>();

    script->m_name_height = read_measure(root, "name_height");
    script->m_radius = read_measure(root, "radius");
    // This records that the attribute is there at all: an empty "radius" gives no measure but
    // still sets the flag.
    script->m_names_radius = !!root.attribute("radius");
    if (root.attribute("accept")) script->m_accept = text_of(root, "accept");

    for (const auto each : root.children("default_part")) script->m_default_parts.push_back(text_of(each, "name"));
    for (const auto each : root.children("part")) script->m_parts.push_back(read_part(each));
    for (const auto each : root.children("add_sockets")) script->m_sockets.push_back(read_socket(each));
    for (const auto each : root.children("animator_actions")) {
        // A later element with the same name replaces the whole earlier hook; their lines are not
        // merged.
        script->m_animator_actions[text_of(each, "name")] = {
            read_hook_lines(each, "enters"), read_hook_lines(each, "exits"), read_hook_lines(each, "times")};
    }
    for (const auto each : root.children("actions")) {
        std::vector<s_action> timed;
        std::vector<s_action> on_events;
        read_entries(each, timed, on_events);
        s_action_set& set = script->m_sets.emplace_back(text_of(each, "name"), optional_attribute(each, "speed", 1.0F),
                                                        optional_attribute(each, "probability", 1),
                                                        optional_attribute(each, "step", 0));
        // Each set adds two lists to m_entries, first the timed entries and then those that wait
        // for an event. Both are added even when they are empty.
        set.m_actions = script->m_entries.emplace_back(std::move(timed));
        set.m_actions_ex = script->m_entries.emplace_back(std::move(on_events));
    }
    return script;
}

}  // namespace dw
