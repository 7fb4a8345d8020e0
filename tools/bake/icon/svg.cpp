/*
 * Renders SVG text to PNG bytes with librsvg and cairo, for other steps through svg_to_png and for
 * each .svg source through the step registered here. Every call makes its own document, surface
 * and context and keeps no state between calls. Owning pointers release them when a failure
 * throws.
 */
#include "svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

#include "../step.h"

namespace dw {
namespace {

// Bounds the surface to 4096 x 4096 pixels of 4 bytes, 64 MiB.
constexpr double k_largest_side = 4096;

[[noreturn]] void raise(GError* error) {
    // Takes over the error; the exception copies the message before it is freed.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw std::runtime_error(error->message);
}

// Cairo delivers the PNG in pieces, so each is added to the end.
cairo_status_t append(void* file, const unsigned char* bytes, unsigned count) {
    static_cast<std::string*>(file)->append(reinterpret_cast<const char*>(bytes), count);
    return CAIRO_STATUS_SUCCESS;
}

void bake_svg(bake_job& job) { job.write(job.asset_path() + ".png", svg_to_png(job.text())); }

const bake_step_registration k_step({.m_extension = "svg", .m_version = 1, .m_run = bake_svg});

}  // namespace

std::string svg_to_png(std::string_view svg) {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> document(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!document) raise(error);

    RsvgRectangle page{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(document.get(), &page.width, &page.height) || page.width < 1 ||
        page.height < 1 || page.width > k_largest_side || page.height > k_largest_side)
        throw std::runtime_error("a picture needs a width and a height of 1 to 4096 pixels");

    // The size is cut to whole pixels; the minimum of 1 keeps it above zero.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(page.width), int(page.height)), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);
    if (!rsvg_handle_render_document(document.get(), pen.get(), &page, &error)) raise(error);

    std::string file;
    cairo_surface_write_to_png_stream(surface.get(), append, &file);
    return file;
}

}  // namespace dw
