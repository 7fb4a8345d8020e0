#pragma once

#include "platform/render/display.h"

struct SDL_Window;

namespace dw::gl {

/// An SDL window whose OpenGL ES 3 context is current for as long as it lives.
class window {
public:
    explicit window(const display_options& options);
    ~window() { close(); }
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    ivec2 size() const;
    void resize(ivec2 size);
    void set_fullscreen(bool fullscreen);
    bool is_fullscreen() const;
    void keep_awake(bool awake);
    void present();

private:
    [[noreturn]] void give_up(std::string_view sentence);
    void close();

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};

}  // namespace dw::gl
