#pragma once

#include "core/message_center.h"
#include "platform/widgets/rect.h"

namespace dw {

/// The map of what has been dug, with markers. The whole map fills the picture, whatever its shape.
class ui_mini_map : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    /// Where a point of the world lies on the map picture, from its bottom left; the point itself before a map is
    /// built.
    vec2 get_2d_pos(vec3 pos) const;
    /// Moves the markers of all actors.
    void updata_map();

private:
    enum class e_tag { enemy, friendly, boss };

    void update_beans();
    void add_place(const node& pattern, std::string_view parent, const s_message& message);
    node& get_tag(e_tag kind);
    void put(node& tag, vec3 pos) const;

    ref<node> m_home_tag;
    ref<node> m_born_tag;
    ref<node> m_shop_tag;
    ref<node> m_bean_tag;
    std::vector<ref<node>> m_boss;
    std::vector<ref<node>> m_units;
    std::vector<ref<node>> m_beans;
};

}  // namespace dw
