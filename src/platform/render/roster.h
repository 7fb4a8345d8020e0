#pragma once

#include "platform/scene/node.h"

#include <unordered_map>

namespace dw {

/// The live components of one kind, for whoever draws them: `use<roster<light>>().members()`.
template <class Member>
class roster : public service {
public:
    const std::vector<Member*>& members() const { return m_members; }

    void add(Member& member) {
        if (m_places.try_emplace(&member, m_members.size()).second) m_members.push_back(&member);
    }

    void remove(Member& member) {
        const auto found = m_places.find(&member);
        if (found == m_places.end()) return;
        m_members[found->second] = m_members.back();
        m_places[m_members.back()] = found->second;
        m_members.pop_back();
        m_places.erase(found);
    }

private:
    std::vector<Member*> m_members;
    std::unordered_map<Member*, size_t> m_places;
};

/// A component that stands in `roster<Member>` while it is live.
template <class Member>
class listed : public component {
public:
    void on_enable() override { use<roster<Member>>().add(static_cast<Member&>(*this)); }
    void on_disable() override { use<roster<Member>>().remove(static_cast<Member&>(*this)); }
};

/// A set of layers, written in a template as a list: "0|13|14".
struct layer_set {
    unsigned m_bits = ~0U;

    bool has(int layer) const { return m_bits & layer_bit(layer); }
};
/// Also "all", "none", and "all but 5|11".
void parse_field(std::string_view text, layer_set& value);

}  // namespace dw
