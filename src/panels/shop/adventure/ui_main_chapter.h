#pragma once

#include <utility>
#include <vector>

#include "platform/scene/node.h"

namespace dw {

struct s_t_map;

/// The wheel of main chapters, or that of the challenge maps.
class ui_main_chapter : public component {
public:
    static constexpr int k_story = 1;
    static constexpr int k_challenges = 2;

    void fields(field_list& f) override;
    void on_first_enable() override;

    /// Shows one of the two wheels; any other type shows neither.
    void Init(int type);

private:
    using entries = std::vector<std::pair<ref<node>, const s_t_map*>>;

    void build(node& root, entries& list, const std::vector<const s_t_map*>& maps);
    static void update_chapters(node& root, const entries& list);
    void show_title(const node& selected, const entries& list);

    ref<node> m_root;
    ref<node> m_root_challenge;
    ref<node> m_sub;
    entries m_main_chapters;
    entries m_challenges;
    const s_t_map* current_main = nullptr;
};

}  // namespace dw
