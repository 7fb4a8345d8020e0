#pragma once

#include <string>

#include "platform/scene/node.h"

namespace dw {

struct s_t_goblins;

/// The pop-up of a goblin, `game().m_goblin_detailed`.
class ui_goblin_detailed : public component {
public:
    void on_first_enable() override;

    /// Opens it without buttons.
    void show(const s_t_goblins& goblin);
    /// Each shows its button, which runs the action and closes the pop-up.
    void show_remove(const std::string& text, callback action) { offer("frame/remove", text, std::move(action)); }
    void show_button(const std::string& text, callback action) { offer("frame/button", text, std::move(action)); }
    void close() { owner().set_active(false); }

private:
    void offer(std::string_view path, const std::string& text, const callback& action);
};

}  // namespace dw
