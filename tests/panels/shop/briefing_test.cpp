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

/// What a player tells apart in a sweep's haul: each item on its own, but pieces of gear by their grade, as one
/// piece of a grade stands in the preview for all its fellows.
int kind_of(int item) {
    const s_t_item& row = need(config().get_t_item(item), "a sweep's item");
    return row.m_type == e_item_equip ? -row.m_quality : item;
}

TEST_F(briefing, a_sweep_shows_every_kind_that_it_can_pay_and_nothing_else) {
    int swept = 0;
    for (const s_t_main_chapter& chapter : config().m_main_chapter) {
        if (chapter.m_explore_pro.empty()) continue;
        ++swept;
        std::set<int> payable, shown;
        for (const int table : chapter.m_explore_pro) {
            const std::set<int> items = paid_by(table);
            EXPECT_FALSE(items.empty()) << "chapter row " << chapter.m_id << " rolls the empty table " << table;
            for (const int item : items) payable.insert(kind_of(item));
        }
        for (const int item : chapter.m_explore_item) shown.insert(kind_of(item));
        for (const int kind : payable)
            EXPECT_TRUE(shown.contains(kind)) << "chapter row " << chapter.m_id << " pays kind " << kind << " unshown";
        for (const int kind : shown)
            EXPECT_TRUE(payable.contains(kind)) << "chapter row " << chapter.m_id << " shows kind " << kind;
        EXPECT_EQ(shown.size(), chapter.m_explore_item.size())
            << "chapter row " << chapter.m_id << " shows a kind twice";
    }
    EXPECT_GT(swept, 0);
}

}  // namespace
}  // namespace dw
