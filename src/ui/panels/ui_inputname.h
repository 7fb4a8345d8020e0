#pragma once

#include "platform/scene/node.h"

namespace dw {

class text_input;

/// Where the player names the hero. It proposes a random name.
class ui_inputname : public component {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;
    void on_enable() override { propose(); }

    /// The key of the tip that refuses a name; empty for a good one.
    static std::string refusal(const std::string& name);

private:
    void propose();
    void submit();

    ref<text_input> m_input;
    ref<node> m_random;
    ref<node> m_submit;
};

}  // namespace dw
