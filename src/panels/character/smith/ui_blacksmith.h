#pragma once

#include "ui/framework/ui_manager.h"

namespace dw {

/// The blacksmith: a strip of tabs over the pages of equipment work. Closing it saves what they did.
class ui_blacksmith : public component, public INpcTalk {
public:
    void fields(field_list& f) override { f("pages", m_pages); }
    void methods(method_list& m) override { m("select_page", this, &ui_blacksmith::select_page); }
    void on_create() override;
    void on_first_enable() override;
    void on_enable() override;

    /// False for a locked tab, and past the last one.
    bool show_tab(int index) override;
    void select_page(std::string_view name);

private:
    void close();

    std::vector<ref<node>> m_pages;
    std::vector<ref<node>> m_tabs;
};

}  // namespace dw
