#pragma once

#include "platform/scene/node.h"

namespace dw {

struct asset_file;

/// A tree of nodes read from XML (see docs/templates.md) and kept outside the scene, to be copied into it.
class node_template {
public:
    /// Throws a `fault` that names file and line when the text is malformed.
    static std::shared_ptr<node_template> load(const asset_file& file);

    /// The template at an asset path; a `fault` when there is none.
    static std::shared_ptr<node_template> require(std::string_view path);

    /// A copy in the scene, as the last child of `parent` or a root.
    node& instantiate(ref<node> parent = nullptr) const { return m_prototype->clone(parent); }

    /// The same, already at its place in the world when its components are created.
    node& instantiate(vec3 position, quat rotation, ref<node> parent = nullptr) const;

    const node& prototype() const { return *m_prototype; }

private:
    std::unique_ptr<node> m_prototype;
};

/// A copy of the template at an asset path; a `fault` when there is none.
inline node& instantiate(std::string_view path, ref<node> parent = nullptr) {
    return node_template::require(path)->instantiate(parent);
}

inline node& instantiate(std::string_view path, vec3 position, quat rotation, ref<node> parent = nullptr) {
    return node_template::require(path)->instantiate(position, rotation, parent);
}

}  // namespace dw
