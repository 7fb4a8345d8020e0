#pragma once

#include "platform/widgets/rect.h"

namespace dw {

/// The root of an interface. It covers the window and is 720 units high (more when the window is narrower than 16:9).
/// Keep it at the world's origin: a world position below it is then in canvas units from the window's centre.
class canvas : public component {
public:
    using implies = rect;

    void fields(field_list& f) override { f("order", m_order); }
    void on_create() override;

    int m_order = 0;  ///< A higher canvas lies on top.
};

}  // namespace dw
