#pragma once

#include "platform/widgets/rect.h"

namespace dw {

/// Something drawn in a node's rectangle. Derive from it for a mesh of your own (see `painter::triangle`).
class graphic : public component, public paintable {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void paint(painter& out, const area& box) final;

    color m_color = k_white;  ///< A text's colour; a tint on everything else.
    bool m_grey = false;

protected:
    virtual void draw(painter& out, const area& box) = 0;
};

}  // namespace dw
