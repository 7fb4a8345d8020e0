/*
 * Opens an SDL window with an OpenGL ES 3.0 context, or ends with a sentence that says why it
 * could not. The constructor goes through video driver, attributes, window and context in that
 * order, and close() takes them down in reverse.
 */
#include "platform/render/gl/window.h"

#include <SDL.h>

namespace dw::gl {
namespace {

constexpr ivec2 k_smallest_window{640, 360};
constexpr std::string_view k_no_display = "there is no display to open a window on";
constexpr std::string_view k_no_gles = "the graphics driver does not offer OpenGL ES 3.0";

/// Without a desktop SDL falls back on drivers that show nothing.
bool fell_back_to_nothing() {
    // SDL has no current driver before video has started, so this may be asked only after that.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Whoever names a driver in the environment gets it, even one that shows nothing.
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

}  // namespace

window::window(const display_options& options) {
    // SDL picks its driver as video starts, so the hint has to come first; its priority beats the
    // environment.
    if (options.m_offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("{} cannot start: {}.", options.m_title, k_no_display);
    if (!options.m_offscreen && fell_back_to_nothing())
        give_up(fmt::format("{} cannot start: {}.", options.m_title, k_no_display));

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    m_window = SDL_CreateWindow(options.m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.m_size.x, options.m_size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    // Without a window the context stays null, so this one test covers both failures. SDL's error
    // goes into the sentence before close() makes further SDL calls.
    if (!m_context) give_up(fmt::format("{} cannot start: {} ({}).", options.m_title, k_no_gles, SDL_GetError()));
    if (options.m_offscreen) return;
    SDL_SetWindowMinimumSize(m_window, k_smallest_window.x, k_smallest_window.y);
    SDL_GL_SetSwapInterval(1);
}

void window::give_up(std::string_view sentence) {
    // The destructor does not run for a window whose constructor did not finish.
    close();
    fail("{}", sentence);
}

void window::close() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ivec2 window::size() const {
    ivec2 pixels{};
    SDL_GL_GetDrawableSize(m_window, &pixels.x, &pixels.y);
    // At least one pixel each way, even when nothing can be drawn on.
    return glm::max(pixels, 1);
}

void window::resize(ivec2 size) { SDL_SetWindowSize(m_window, size.x, size.y); }

void window::set_fullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// SDL's flag for desktop fullscreen contains this bit.
bool window::is_fullscreen() const { return SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN; }

void window::keep_awake(bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); }

void window::present() { SDL_GL_SwapWindow(m_window); }

}  // namespace dw::gl
