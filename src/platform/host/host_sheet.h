#pragma once

#include "platform/scene/node.h"

namespace dw {

class image;
class label;

/// A window of the desktop host, on a canvas of its own above the game. It ends once: accepted or dismissed.
class host_sheet : public component {
public:
    /// Shows the template at that path, with `detail` in its detail label.
    static host_sheet& open(std::string_view path, const std::string& detail = {});

    void fields(field_list& f) override;
    void methods(method_list& m) override;
    void update() override;

    event<bool> m_on_end;

private:
    void accept() { end(true); }
    void dismiss() { end(false); }
    void end(bool accepted);

    ref<label> m_detail;
    ref<image> m_time_bar;
    float m_seconds = 0;  ///< When set, the sheet is accepted by staying open this long, in real time.
    float m_elapsed = 0;
};

}  // namespace dw
