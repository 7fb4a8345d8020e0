#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace dw {

/// One command of a scene event, "name|argument|argument", with the place and the object that fired it.
struct scene_call {
    vec3 m_position;
    ref<node> m_object;
    std::vector<std::string> m_words;

    // Arguments count from 1. One that is missing or malformed is a `fault`.
    bool has(size_t index) const { return index < m_words.size(); }
    const std::string& text(size_t index) const;
    int integer(size_t index) const;
    float decimal(size_t index) const;
};

using scene_command = void (*)(const scene_call& call);

/// Null for a name that is no command.
scene_command find_scene_command(std::string_view name);

}  // namespace dw
