#pragma once

// Private to src/platform: include it from .cpp files and other private headers only.

#include "platform/base/math.h"

#include <GLES3/gl3.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace dw {
class texture;
}

namespace dw::gl {

/// The current GL context. The display owns it and hands it to whatever draws.
class device {
public:
    device();

    /// Makes `picture` the texture of unit 0, uploading it first if it is new or has changed.
    void bind(const texture& picture);
    /// True when a CPU does the drawing, which makes multisampling dear.
    bool is_software() const { return m_software; }

    /// Has a software renderer's threads start filling in what has been drawn so far, while more is being prepared.
    void start_filling() const {
        if (m_software) glFlush();
    }

private:
    friend class object;
    std::shared_ptr<void> m_alive;
    bool m_software = false;
};

enum class kind { buffer, vertex_array, texture, framebuffer, renderbuffer, program };

/// Owns one GL name. It may outlive its device; it is then empty.
class object {
public:
    object() = default;
    object(device& gpu, kind what);
    object(object&& other) noexcept { swap(other); }
    object& operator=(object other) noexcept {
        swap(other);
        return *this;
    }
    ~object();

    explicit operator bool() const { return !m_device.expired(); }
    GLuint id() const { return m_id; }

private:
    void swap(object& other) noexcept;

    std::weak_ptr<void> m_device;
    kind m_kind = kind::buffer;
    GLuint m_id = 0;
};

/// A linked pair of shaders. Sources come without their version and precision lines; a bad one throws a fault.
class program {
public:
    program(device& gpu, std::string_view vertex, std::string_view fragment);

    void use() const { glUseProgram(m_object.id()); }

    /// These set a uniform of the program in use. `name` must be a literal: its location is kept by address.
    void set(const char* name, int number) { glUniform1i(location(name), number); }
    void set(const char* name, float number) { glUniform1f(location(name), number); }
    void set(const char* name, vec2 v) { glUniform2f(location(name), v.x, v.y); }
    void set(const char* name, vec3 v) { glUniform3f(location(name), v.x, v.y, v.z); }
    void set(const char* name, vec4 v) { glUniform4f(location(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0].x); }
    void set(const char* name, std::span<const vec4> list);

private:
    GLint location(const char* name);

    object m_object;
    std::vector<std::pair<const char*, GLint>> m_locations;
};

/// One field of a vertex; its place in the list is its `layout(location)`. Bytes reach the shader as 0..1.
struct attribute {
    int m_count;
    GLenum m_type;
    size_t m_offset;
};

/// A vertex array with its vertex and index buffers.
class geometry {
public:
    geometry(device& gpu, size_t stride, std::initializer_list<attribute> layout);

    explicit operator bool() const { return bool(m_array); }

    template <class Vertex>
    void upload(const std::vector<Vertex>& vertices, std::span<const uint32_t> indices, GLenum usage = GL_STREAM_DRAW) {
        upload_bytes(std::as_bytes(std::span(vertices)), indices, usage);
    }

    /// Draws triangles from `count` indices.
    void draw(size_t first, size_t count) const;
    void draw() const { draw(0, m_index_count); }

private:
    void upload_bytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, GLenum usage);

    object m_array, m_vertices, m_indices;
    size_t m_index_count = 0;
};

/// Readies, on helper threads and in the order given, what binding those of the pictures that are new and still
/// encoded will upload: it decodes them and works out their mipmaps. Meanwhile the drawing thread may draw anything but
/// these pictures, and upload those that are ready.
class picture_preparation {
public:
    explicit picture_preparation(std::span<const texture* const> pictures);
    ~picture_preparation();
    picture_preparation(const picture_preparation&) = delete;
    picture_preparation& operator=(const picture_preparation&) = delete;

    /// Returns once `picture` is ready to bind, if it is one of them.
    void wait_for(device& gpu, const texture& picture);

private:
    struct job;
    static bool is_stale(const texture& picture);
    void work();

    std::vector<std::unique_ptr<job>> m_jobs;
    std::atomic<size_t> m_next = 0;
    std::vector<std::jthread> m_helpers;
};

/// What a texture has on the device.
struct texture_copy {
    object m_object;
    unsigned m_revision = 0;
    /// Premultiplied, the largest first, made ready for the revision named.
    std::vector<std::vector<std::array<uint8_t, 4>>> m_levels;
    unsigned m_levels_revision = 0;
    size_t m_stored_levels = 0;
};

}  // namespace dw::gl
