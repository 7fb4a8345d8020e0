/*
 * Gives interface tests a fixture that finds nodes by path, reads their labels and clicks them
 * through the driver.
 */
#pragma once

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/label.h"
#include "player/items/item.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"

namespace dw {

class ui_test : public camp_test {
protected:
    static constexpr int k_bandage = Constants::BandageId;
    static constexpr int k_first_chapter = 2;

    bool shown(std::string_view path) const { return bool(m_driver.find_shown(path)); }
    std::string text(std::string_view path) {
        // Waiting first matters because the next line dereferences the node, which may take a few
        // frames to appear.
        m_driver.wait_until([&] { return shown(path); }, 0.3, path);
        return m_driver.find_shown(path)->get_below<label>()->text();
    }

    /// Lets a window pop in first.
    void click(std::string_view path) {
        m_driver.wait(0.3);
        m_driver.click(path);
    }

    static std::string last_tip() {
        const std::vector<node*> rows = ui().find("ui_tips/root")->children();
        // No tips at all gives an empty string, so callers can compare without checking first.
        return rows.empty() ? "" : rows.back()->get_below<label>()->text();
    }
};

}  // namespace dw
