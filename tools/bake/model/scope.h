#pragma once

#include "bake/model/syntax.h"
#include "platform/base/math.h"

namespace dw::recipe {

/// What a statement inherits from the blocks around it.
struct scope {
    variables m_variables;
    mat4 m_frame{1};
    vec3 m_color{1};
    float m_glow = 0;
    float m_vary = 0.07f;
    float m_rough = 0;
    int m_bone = 0;
    bool m_mirrored = false;
};

/// Reads the values of one statement in its scope.
class reading {
public:
    reading(const statement& line, const scope& around, dice& chance)
        : m_line(line), m_variables(around.m_variables), m_chance(chance) {}

    value any(const std::string& text) const { return evaluate(text, m_variables, m_chance, m_line); }

    /// `Count` numbers; a single one stands for all.
    template <int Count>
    glm::vec<Count, float> numbers(const std::string& text) const {
        const value given = any(text);
        if (given.size() != 1 && given.size() != Count)
            m_line.fail("'" + text + "' should be " + std::to_string(Count) + " number(s)");
        glm::vec<Count, float> out;
        for (int i = 0; i < Count; ++i) out[i] = given[i % given.size()];
        return out;
    }

    float number(size_t argument) const { return numbers<1>(m_line.argument(argument)).x; }
    vec3 triple(size_t argument) const { return numbers<3>(m_line.argument(argument)); }

    /// Every argument as a point; there must be at least `fewest`.
    template <int Count>
    std::vector<glm::vec<Count, float>> points(size_t fewest) const {
        m_line.argument(fewest - 1);
        std::vector<glm::vec<Count, float>> out;
        out.reserve(m_line.m_arguments.size());
        for (const std::string& text : m_line.m_arguments) out.push_back(numbers<Count>(text));
        return out;
    }

    float option(std::string_view name, float fallback) const { return option(name, glm::vec1(fallback)).x; }

    template <int Count>
    glm::vec<Count, float> option(std::string_view name, glm::vec<Count, float> fallback) const {
        const std::string* text = m_line.option(name);
        return text ? numbers<Count>(*text) : fallback;
    }

    /// A whole number from `low` to `high`.
    int count(float given, int low, int high) const {
        if (given < float(low) || given > float(high))
            m_line.fail("a count must be from " + std::to_string(low) + " to " + std::to_string(high));
        return int(given);
    }

    int sides(int fallback) const { return count(option("sides", float(fallback)), 3, 64); }

private:
    const statement& m_line;
    const variables& m_variables;
    dice& m_chance;
};

/// The same bone on the other side of the body.
inline std::string other_side(std::string bone) {
    if (bone.ends_with("_r") || bone.ends_with("_l")) bone.back() = bone.back() == 'r' ? 'l' : 'r';
    return bone;
}

}  // namespace dw::recipe
