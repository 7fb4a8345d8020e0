#pragma once

#include "platform/widgets/graphic.h"

namespace dw {

/// Draws the particle emitters of its node inside the interface; give them `interface="true"` and sizes in canvas
/// units.
class sparks : public graphic {
protected:
    void draw(painter& out, const area& box) override;
};

}  // namespace dw
