#include "platform/render/gl/gl.h"

#include "platform/base/fault.h"
#include "platform/render/texture.h"

namespace dw::gl {
namespace {

void attach_shader(GLuint program, GLenum stage, std::string_view source) {
    const std::string text = "#version 300 es\nprecision highp float;\n" + std::string(source);
    const char* start = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    GLint compiled = 0;
    char report[1024] = {};
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof report, nullptr, report);
    glDeleteShader(shader);  // the program keeps it
    if (!compiled) throw fault(std::string("a shader does not compile: ") + report);
}

void set_sampling(const texture& picture, bool mipmaps) {
    const GLint filter = picture.m_filter == texture_filter::point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = picture.m_repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

std::vector<rgba8> premultiplied(std::vector<rgba8> pixels) {
    for (rgba8& pixel : pixels)
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = uint8_t(pixel[channel] * pixel[3] / 255);
    return pixels;
}

}  // namespace

device::device() : m_alive(std::make_shared<bool>()) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name ? name : "";
    m_software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

void device::bind(const texture& picture) {
    auto& copy = picture.m_copy;
    if (!copy || !copy->m_object) copy = std::make_shared<texture_copy>(texture_copy{object(*this, kind::texture)});
    glBindTexture(GL_TEXTURE_2D, copy->m_object.id());
    if (copy->m_revision == picture.m_revision) return;
    copy->m_revision = picture.m_revision;
    const std::vector<rgba8> pixels = premultiplied(picture.pixels());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    const bool mipmaps = picture.m_filter == texture_filter::mipmapped;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    set_sampling(picture, mipmaps);
    picture.uploaded();
}

object::object(device& gpu, kind what) : m_device(gpu.m_alive), m_kind(what) {
    switch (what) {
        case kind::buffer: glGenBuffers(1, &m_id); break;
        case kind::vertex_array: glGenVertexArrays(1, &m_id); break;
        case kind::texture: glGenTextures(1, &m_id); break;
        case kind::framebuffer: glGenFramebuffers(1, &m_id); break;
        case kind::renderbuffer: glGenRenderbuffers(1, &m_id); break;
        case kind::program: m_id = glCreateProgram(); break;
    }
}

object::~object() {
    if (!*this) return;
    switch (m_kind) {
        case kind::buffer: glDeleteBuffers(1, &m_id); break;
        case kind::vertex_array: glDeleteVertexArrays(1, &m_id); break;
        case kind::texture: glDeleteTextures(1, &m_id); break;
        case kind::framebuffer: glDeleteFramebuffers(1, &m_id); break;
        case kind::renderbuffer: glDeleteRenderbuffers(1, &m_id); break;
        case kind::program: glDeleteProgram(m_id); break;
    }
}

void object::swap(object& other) noexcept {
    std::swap(m_device, other.m_device);
    std::swap(m_kind, other.m_kind);
    std::swap(m_id, other.m_id);
}

program::program(device& gpu, std::string_view vertex, std::string_view fragment) : m_object(gpu, kind::program) {
    attach_shader(m_object.id(), GL_VERTEX_SHADER, vertex);
    attach_shader(m_object.id(), GL_FRAGMENT_SHADER, fragment);
    glLinkProgram(m_object.id());
    GLint linked = 0;
    glGetProgramiv(m_object.id(), GL_LINK_STATUS, &linked);
    if (linked) return;
    char report[1024] = {};
    glGetProgramInfoLog(m_object.id(), sizeof report, nullptr, report);
    throw fault(std::string("a shader program does not link: ") + report);
}

void program::set(const char* name, std::span<const vec4> list) {
    if (!list.empty()) glUniform4fv(location(name), GLsizei(list.size()), &list[0].x);
}

GLint program::location(const char* name) {
    for (const auto& [known, place] : m_locations)
        if (known == name) return place;
    return m_locations.emplace_back(name, glGetUniformLocation(m_object.id(), name)).second;
}

geometry::geometry(device& gpu, size_t stride, std::initializer_list<attribute> layout)
    : m_array(gpu, kind::vertex_array), m_vertices(gpu, kind::buffer), m_indices(gpu, kind::buffer) {
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.id());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.id());
    GLuint place = 0;
    for (const attribute& field : layout) {
        glEnableVertexAttribArray(place);
        glVertexAttribPointer(place++, field.m_count, field.m_type, field.m_type != GL_FLOAT, GLsizei(stride),
                              reinterpret_cast<const void*>(field.m_offset));
    }
}

void geometry::upload_bytes(std::span<const std::byte> vertices, std::span<const uint32_t> indices, GLenum usage) {
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
    m_index_count = indices.size();
}

void geometry::draw(size_t first, size_t count) const {
    if (count == 0) return;
    glBindVertexArray(m_array.id());
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace dw::gl
