#include "core/data/game_data.h"
#include "panels/shop/adventure/ui_challenge.h"
#include "platform/render/texture.h"
#include "platform/widgets/image.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

using briefing = camp_test;

constexpr float k_visible = 0.05F;

/// True when some of the figure lies on the picture's outermost pixels, where the picture cuts it off.
bool touches_its_edges(const texture& picture) {
    const int right = picture.width() - 1, top = picture.height() - 1;
    for (int x = 0; x <= right; ++x)
        if (picture.pixel(x, 0).a > k_visible || picture.pixel(x, top).a > k_visible) return true;
    for (int y = 0; y <= top; ++y)
        if (picture.pixel(0, y).a > k_visible || picture.pixel(right, y).a > k_visible) return true;
    return false;
}

TEST_F(briefing, every_boss_stands_whole_in_the_box_of_the_page_before_its_map) {
    std::vector<const s_t_map*> maps;
    for (const s_t_map& map : config().m_main_chapter)
        if (map.m_id >= k_first_dungeon_chapter) maps.push_back(&map);
    for (const s_t_map& map : config().m_chapter) maps.push_back(&map);

    for (const s_t_map* map : maps) {
        ui().show_challenge(*map);
        m_driver.wait(0.3);
        const ref<node> box = m_driver.find_shown("ui_challenge/frame/boss");
        ASSERT_TRUE(box) << map->m_id;
        const std::shared_ptr<texture>& portrait = box->get<image>()->m_texture;
        ASSERT_TRUE(portrait) << map->m_monster_icon();
        EXPECT_FALSE(touches_its_edges(*portrait)) << map->m_monster_icon() << " is cut off";
        ui().hide();
        m_driver.wait(0.3);
    }
}

/// The items that a drop table can give.
std::set<int> paid_by(int table) {
    std::set<int> items;
    for (const s_t_drop& row : config().m_drops)
        if (row.m_id == table) items.insert(row.m_res_id);
    return items;
}

TEST_F(briefing, a_sweep_shows_only_what_it_can_pay_and_something_of_every_table_that_it_rolls) {
    int swept = 0;
    for (const s_t_main_chapter& chapter : config().m_main_chapter) {
        if (chapter.m_explore_pro.empty()) continue;
        ++swept;
        std::set<int> payable;
        for (const int table : chapter.m_explore_pro) {
            const std::set<int> items = paid_by(table);
            payable.insert(items.begin(), items.end());
            EXPECT_TRUE(std::ranges::any_of(chapter.m_explore_item, [&](int shown) { return items.contains(shown); }))
                << "chapter row " << chapter.m_id << " shows nothing of table " << table;
        }
        for (const int shown : chapter.m_explore_item)
            EXPECT_TRUE(payable.contains(shown)) << "chapter row " << chapter.m_id << " shows " << shown;
    }
    EXPECT_GT(swept, 0);
}

}  // namespace
}  // namespace dw
