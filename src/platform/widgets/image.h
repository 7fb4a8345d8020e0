#pragma once

#include "platform/widgets/graphic.h"
#include "platform/widgets/paint/shade.h"

namespace dw {

class texture;

/// A picture, a box, or a picture on a box. Boxes need no picture file. From the back to the front:
/// `halo`, `lip`, `back`, `glow`, the picture `src`, `border`; `color` tints them all.
class image : public graphic {
public:
    enum class e_fill { left, right, bottom, top, clockwise, counterclockwise };

    void fields(field_list& f) override;

    /// Shows the picture at an asset path. The empty path shows none; a missing asset is logged and shows none.
    void set_picture(std::string_view path);
    /// Gives the node the picture's own size.
    void use_picture_size();

    std::shared_ptr<texture> m_texture;
    float m_inset = 0;       ///< Room between the picture and the rectangle.
    bool m_stretch = false;  ///< Fills the rectangle instead of keeping the picture's shape.
    float m_slice = 0;       ///< Pixels along the picture's edges that do not stretch.

    shade m_back;
    float m_radius = 0;
    shade m_border;
    float m_border_width = 2;
    color m_glow{0};  ///< Light in the middle of the box.
    color m_halo{0};  ///< Light or shadow around it.
    float m_halo_width = 16;
    color m_lip{0};  ///< The edge that shows under a raised button.

    float m_fill = 1;  ///< The share that is shown, starting from `m_fill_from`.
    e_fill m_fill_from = e_fill::left;

protected:
    void draw(painter& out, const area& box) override;

private:
    void draw_layers(painter& out, const area& box) const;
    void draw_picture(painter& out, area box) const;
    void draw_swept(painter& out, const area& box, float share) const;
};

}  // namespace dw
