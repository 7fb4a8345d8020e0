#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/ref.h"

// An actor's XML script in memory; docs/actors.md describes the format.

namespace dw {

class node;
class skill;
struct asset_file;

/// One command of a script.
struct s_action {
    /// Reads the one-line form "type,v0,v1".
    static s_action from_line(std::string_view line);

    // These throw a `fault` when the entry lacks what is asked for. A one-line entry has only values, so there the
    // name is the first value and the number the last.
    const std::string& name() const;
    float number() const;
    const std::string& value(size_t index) const;
    float float_value(size_t index) const;
    int int_value(size_t index) const;

    std::string m_event;  ///< The animation event that fires it, for an entry without a time.
    float m_time = 0;     ///< Seconds from the set's start.
    std::string m_type;
    std::vector<std::string> m_values;
    std::vector<float> m_floats;
    std::vector<int> m_ints;
    std::vector<std::string> m_string;
};

/// One actor's copy of an action set: its place on the timeline, and a view of the entries that all actors share.
struct s_action_set {
    /// The time of the last timed entry.
    float duration() const { return m_actions.empty() ? 0 : m_actions.back().m_time; }

    std::string m_name;
    float m_speed = 1;
    int m_num = 1;   ///< Its weight among the sets of the same name.
    int m_step = 0;  ///< 1: it steps through the actor's target list.
    std::shared_ptr<skill> m_skill;
    size_t m_pos = 0;
    float m_time = 0;
    bool m_ex = false;  ///< It comes from the common script.
    std::vector<ref<node>> m_target_unit;
    std::span<const s_action> m_actions;     ///< Timed.
    std::span<const s_action> m_actions_ex;  ///< Fired by animation events.
    bool m_remove = false;                   ///< The timeline has run out.
};

/// The one-line entries hooked to an animator state. Those of `m_times` begin with a share of the clip and '|'.
struct s_animator_action {
    std::vector<std::string> m_enters;
    std::vector<std::string> m_exits;
    std::vector<std::string> m_times;
};

/// A named look: the meshes and cloth pieces that `unit::change_part` attaches.
struct part_recipe {
    struct piece {
        std::string m_type;
        std::string m_bone;  ///< Empty for a skinned mesh or a simulated piece.
        std::string m_pack;
        std::string m_part;
        std::string m_bone_root_name;
    };
    struct cloth_set {
        std::string m_type;
        std::vector<piece> m_subs;
    };

    std::string m_name;
    std::vector<piece> m_meshes;
    std::vector<cloth_set> m_cloths;
};

/// An element of the script language: the attributes that the reader takes from it and the elements it reads inside.
struct script_element {
    std::string_view m_parent;  ///< "" for the root
    std::string_view m_name;
    std::vector<std::string_view> m_attributes;
};

/// Every element that the reader knows, for the baker, which refuses the others: they would be passed over.
std::span<const script_element> script_elements();

/// What the reader takes from an entry of `type` besides "type", "time", "event_id" and the values "v0", "v1", ...
std::vector<std::string_view> entry_attributes(std::string_view type);

/// A parsed script, shared by all actors that use it.
class actor_script {
public:
    /// Throws an error that names file and line when the script is malformed.
    static std::shared_ptr<actor_script> load(const asset_file& file);

    struct socket {
        std::string m_name;
        vec3 m_position{};
    };

    std::optional<float> m_name_height;
    std::optional<float> m_radius;
    bool m_names_radius = false;  ///< The attribute is there, if only empty.
    std::optional<std::string> m_accept;
    std::vector<std::string> m_default_parts;
    std::vector<part_recipe> m_parts;
    std::vector<socket> m_sockets;
    std::map<std::string, s_animator_action> m_animator_actions;
    std::vector<s_action_set> m_sets;

private:
    std::vector<std::vector<s_action>> m_entries;  ///< What the sets' views look at.
};

}  // namespace dw
