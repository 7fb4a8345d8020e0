#pragma once

#include "core/message_center.h"
#include "platform/widgets/rect.h"

namespace dw {

/// The map of what has been dug, with markers. It scrolls so that the hero stays in its middle.
class ui_mini_map : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;
    void message(const s_message& message) override;

    /// Where a point of the world lies on the map picture, from its bottom left.
    vec2 get_2d_pos(vec3 pos) const;
    /// Moves the markers of all actors.
    void updata_map();

private:
    enum class e_tag { enemy, friendly, boss };

    void follow_hero(vec2 place);
    void update_beans();
    void add_place(const node& pattern, std::string_view parent, const s_message& message);
    node& get_tag(e_tag kind);
    void put(node& tag, vec3 pos) const;

    float m_cell_size = 7;  ///< Canvas units to a cell.
    ref<node> m_home_tag;
    ref<node> m_born_tag;
    ref<node> m_shop_tag;
    ref<node> m_bean_tag;
    std::vector<ref<rect>> m_layers;  ///< The picture and the parents of the markers.
    std::vector<ref<node>> m_boss;
    std::vector<ref<node>> m_units;
    std::vector<ref<node>> m_beans;
};

}  // namespace dw
