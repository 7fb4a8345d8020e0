#pragma once

#include "core/message_center.h"

namespace dw {

enum class e_trigger_type;

/// The inscription of a stela that can be awakened, once on each map.
class ui_stela : public component, public IMessage {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;
    void message(const s_message& message) override;

    void Init(e_trigger_type type, const std::string& langcode);

private:
    void activate(e_trigger_type type);
    void show_spent(bool spent);

    ref<node> m_text;
    ref<node> m_button;
    ref<node> m_disabled;
};

/// An inscription that is only read.
class ui_stela_normal : public component {
public:
    void fields(field_list& f) override { f("inscription", m_text); }
    void on_first_enable() override;

    void Init(const std::string& langcode);

private:
    ref<node> m_text;
};

}  // namespace dw
