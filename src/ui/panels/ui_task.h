#pragma once

#include "platform/scene/node.h"

namespace dw {

class dungeon_task;

/// The card of the dungeon's task. It is stamped, once, when the task has been completed.
class ui_task : public component {
public:
    void on_first_enable() override;
    void on_enable() override;

    void show() { owner().set_active(true); }
    void close();

    /// A target's line with the progress in its first parentheses coloured. A line without any stays as it is.
    static std::string colored_tip(const std::string& tip, bool complete);

private:
    void celebrate(const dungeon_task& done);
    void stamp();

    int m_task_id = 0;  ///< The task last celebrated.
};

/// A banner that holds play until it is clicked.
class ui_task_complete : public component {
public:
    void on_first_enable() override;
    void on_enable() override;
};

}  // namespace dw
