/*
 * Wraps the GL objects that drawing needs and brings pictures to the GPU. device::bind uploads a
 * picture when its revision differs from that of its GPU copy, making premultiplied levels on the
 * spot unless they lie ready. picture_preparation can have them ready: its helpers decode and
 * shrink pictures without touching GL, and the drawing thread collects each result with wait_for()
 * before it binds. Programs and geometry build on `object`, which pairs a GL name with its kind
 * and device so that the right delete call is made.
 */
#include "platform/render/gl/gl.h"

#include "platform/base/fault.h"
#include "platform/render/texture.h"

#include <cstring>

namespace dw::gl {
namespace {

void attach_shader(GLuint program, GLenum stage, std::string_view source) {
    // GLSL wants the version on the very first line, so `source` must not bring its own, and ES
    // fragment shaders have no default float precision. Line numbers in a report are two higher
    // than in `source`.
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
    // Only shrinking can use the smaller levels; GL accepts no mipmap filter for enlarging.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// A picture's first upload waits for these, so they work on the four bytes of a pixel at once, red and blue in the low
// halves of two 16-bit lanes and green and alpha in the high ones.
constexpr uint32_t k_lanes = 0x00FF00FF;

uint32_t to_word(rgba8 pixel) {
    uint32_t word;
    std::memcpy(&word, pixel.data(), 4);
    return word;
}

rgba8 to_pixel(uint32_t word) {
    rgba8 pixel;
    std::memcpy(pixel.data(), &word, 4);
    return pixel;
}

/// Each lane of a product of two bytes divided by 255, rounded down.
uint32_t per_255(uint32_t products) { return ((products + 0x00010001 + ((products >> 8) & k_lanes)) >> 8) & k_lanes; }

std::vector<rgba8> premultiplied(const std::vector<rgba8>& pixels) {
    std::vector<rgba8> out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t word = to_word(pixels[i]);
        const uint32_t alpha = word >> 24;
        // Red and blue share one multiplication, as a product of two bytes fits its 16-bit lane.
        // Red 200 at alpha 128 is 25600; adding 1 and 100 and dropping eight bits gives 100.
        const uint32_t red_blue = per_255((word & k_lanes) * alpha);
        const uint32_t green = per_255(((word >> 8) & 0xFF) * alpha);
        out[i] = to_pixel(red_blue | green << 8 | alpha << 24);
    }
    return out;
}

/// The next smaller level of a mipmap, each pixel sampled bilinearly at its centre, as a GPU's blit would.
std::vector<rgba8> halved(const std::vector<rgba8>& level, ivec2 size, ivec2 half) {
    if (size == half * 2) {  // then each is the mean of four
        std::vector<rgba8> out(size_t(half.x) * half.y);
        for (int y = 0; y < half.y; ++y) {
            const rgba8* low = &level[size_t(2 * y) * size.x];
            const rgba8* high = low + size.x;
            rgba8* pixel = &out[size_t(y) * half.x];
            for (int x = 0; x < half.x; ++x, low += 2, high += 2, ++pixel) {
                const uint32_t corners[] = {to_word(low[0]), to_word(low[1]), to_word(high[0]), to_word(high[1])};
                // A lane holds at most 4 * 255 + 2 = 1022, so it cannot spill into its neighbour,
                // and the mask drops the bits shifted in from above. Values 1, 2, 2, 2 sum to 7,
                // plus 2 is 9, which gives 2.
                uint32_t even = 0x00020002, odd = 0x00020002;  // to round to the nearest
                for (const uint32_t each : corners) {
                    even += each & k_lanes;
                    odd += (each >> 8) & k_lanes;
                }
                *pixel = to_pixel((even >> 2 & k_lanes) | (odd >> 2 & k_lanes) << 8);
            }
        }
        return out;
    }
    struct tap {
        int m_low, m_high;
        int m_weight;  ///< of the high one, in 256ths
    };
    const auto taps = [](int from, int to) {
        std::vector<tap> line(static_cast<size_t>(to));
        for (int i = 0; i < to; ++i) {
            // Maps the centre of a new pixel onto the old line. From 5 pixels to 2, the first
            // lands at 0.75, between pixels 0 and 1 with weight 192, and the second at 3.25,
            // between 3 and 4 with weight 64. The clamps below matter for a side that is already 1
            // pixel long.
            const float at = (float(i) + 0.5F) * float(from) / float(to) - 0.5F;
            const int low = int(std::floor(at));
            line[size_t(i)] = {std::clamp(low, 0, from - 1), std::clamp(low + 1, 0, from - 1),
                               int(std::lround((at - float(low)) * 256))};
        }
        return line;
    };
    const std::vector<tap> across = taps(size.x, half.x), down = taps(size.y, half.y);
    std::vector<rgba8> out(size_t(half.x) * half.y);
    for (int y = 0; y < half.y; ++y) {
        const tap row = down[size_t(y)];
        const rgba8* low_row = &level[size_t(row.m_low) * size.x];
        const rgba8* high_row = &level[size_t(row.m_high) * size.x];
        for (int x = 0; x < half.x; ++x) {
            const tap column = across[size_t(x)];
            rgba8& pixel = out[size_t(y) * half.x + x];
            for (int channel = 0; channel < 4; ++channel) {
                const auto mix = [&](const rgba8* line) {
                    return line[column.m_low][channel] * (256 - column.m_weight) +
                           line[column.m_high][channel] * column.m_weight;
                };
                // Both weights are in 256ths, so the sum is in 65536ths; at most 255 * 65536, it
                // fits an int. Half a unit is added before the shift to round to the nearest.
                const int sum = mix(low_row) * (256 - row.m_weight) + mix(high_row) * row.m_weight;
                pixel[channel] = uint8_t((sum + (1 << 15)) >> 16);
            }
        }
    }
    return out;
}

/// What the device is given of a picture: premultiplied, with the smaller levels after it when it is mipmapped.
std::vector<std::vector<rgba8>> levels_of(const texture& picture, const std::vector<rgba8>& pixels) {
    std::vector<std::vector<rgba8>> levels;  // not from a list, which would copy the largest
    levels.push_back(premultiplied(pixels));
    if (picture.m_filter != texture_filter::mipmapped) return levels;
    for (ivec2 size(picture.width(), picture.height()); size != ivec2(1);) {
        // A side stops at 1 while the other goes on: 5 by 3 gives 2 by 1, then 1 by 1. bind()
        // steps through the sizes by the same rule, and the two must agree.
        const ivec2 half = glm::max(size / 2, 1);
        levels.push_back(halved(levels.back(), size, half));
        size = half;
    }
    return levels;
}

}  // namespace

device::device() : m_alive(std::make_shared<bool>()) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null without a current context, and a string_view cannot be made from
    // that.
    const std::string_view renderer = name ? name : "";
    m_software = renderer.starts_with("llvmpipe") || renderer.starts_with("softpipe");
}

// Leaves the picture bound to the active texture unit, whether or not it had to be uploaded.
void device::bind(const texture& picture) {
    auto& copy = picture.m_copy;
    if (!copy || !copy->m_object) copy = std::make_shared<texture_copy>(texture_copy{object(*this, kind::texture)});
    glBindTexture(GL_TEXTURE_2D, copy->m_object.id());
    if (copy->m_revision == picture.m_revision) return;
    copy->m_revision = picture.m_revision;
    // Levels made ahead count only for the revision they were made from; if the picture has
    // changed since, they are dropped and made again here.
    const bool ready = copy->m_levels_revision == picture.m_revision && !copy->m_levels.empty();
    const std::vector<std::vector<rgba8>> levels =
        ready ? std::move(copy->m_levels) : levels_of(picture, picture.pixels());
    copy->m_levels.clear();
    // Storage made once, in one piece, is refilled far more cheaply than a level at a time is remade.
    if (copy->m_stored_levels != levels.size()) {
        // glTexStorage2D fixes an object's levels for good, so another number of levels needs a
        // new object, which must be bound in place of the old.
        if (copy->m_stored_levels > 0) {
            copy->m_object = object(*this, kind::texture);
            glBindTexture(GL_TEXTURE_2D, copy->m_object.id());
        }
        glTexStorage2D(GL_TEXTURE_2D, GLsizei(levels.size()), GL_RGBA8, picture.width(), picture.height());
        copy->m_stored_levels = levels.size();
    }
    ivec2 size(picture.width(), picture.height());
    for (size_t level = 0; level < levels.size(); ++level) {
        glTexSubImage2D(GL_TEXTURE_2D, GLint(level), 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                        levels[level].data());
        size = glm::max(size / 2, 1);
    }
    // Filter and wrap are set only along with an upload, so a change to them reaches GL with the
    // picture's next revision.
    set_sampling(picture, levels.size() > 1);
    picture.uploaded();
}

// One picture's work. A helper writes the pixels and levels before it sets m_done, and the drawing
// thread reads them only after it has seen m_done, so they need no lock.
struct picture_preparation::job {
    const texture* m_picture;
    std::optional<std::vector<rgba8>> m_pixels;  ///< when it was encoded
    std::vector<std::vector<rgba8>> m_levels;
    std::atomic<bool> m_done = false;
    bool m_taken = false;  ///< by the drawing thread
};

picture_preparation::picture_preparation(std::span<const texture* const> pictures) {
    constexpr size_t k_most_helpers = 7;
    for (const texture* each : pictures) {
        const bool queued = std::ranges::any_of(m_jobs, [&](const auto& job) { return job->m_picture == each; });
        // The drawing thread may upload, and so let go of, the pixels of any other picture meanwhile: a camera's, say.
        if (!each->is_encoded() || !is_stale(*each) || queued) continue;
        m_jobs.push_back(std::make_unique<job>());
        m_jobs.back()->m_picture = each;
    }
    // No more threads than pictures, and at least one per machine because hardware_concurrency may
    // answer 0. Three pictures on 16 hardware threads get 3 helpers; forty get 7. The job list is
    // complete before the first helper starts and does not change afterwards.
    const size_t helpers =
        std::min({m_jobs.size(), k_most_helpers, size_t(std::max(1U, std::thread::hardware_concurrency()))});
    for (size_t i = 0; i < helpers; ++i) m_helpers.emplace_back([this] { work(); });
}

picture_preparation::~picture_preparation() {
    m_next = m_jobs.size();  // what has not begun is left for bind
}

void picture_preparation::work() {
    // Each increment claims one job, so no two helpers share one. The index is checked only
    // between jobs, so a job once begun runs to its end even when the destructor moves m_next on.
    for (size_t i = m_next++; i < m_jobs.size(); i = m_next++) {
        job& each = *m_jobs[i];
        const texture& picture = *each.m_picture;
        try {
            each.m_pixels = picture.decode_copy();
            if (each.m_pixels) each.m_levels = levels_of(picture, *each.m_pixels);
        } catch (const std::bad_alloc&) {  // bind makes them itself
        }
        // Set after a failed allocation too; otherwise wait_for() would block for ever.
        each.m_done = true;
        each.m_done.notify_all();
    }
}

bool picture_preparation::is_stale(const texture& picture) {
    const auto& copy = picture.m_copy;
    return !copy || !copy->m_object || copy->m_revision != picture.m_revision;
}

void picture_preparation::wait_for(device& gpu, const texture& picture) {
    // A picture that was never queued, or was collected before, is not found and costs no wait.
    // The results are moved out, so a job may be collected only once.
    const auto found =
        std::ranges::find_if(m_jobs, [&](const auto& each) { return each->m_picture == &picture && !each->m_taken; });
    if (found == m_jobs.end()) return;
    job& each = **found;
    each.m_taken = true;
    each.m_done.wait(false);
    // The pixels are handed over even when the levels ran out of memory, which spares bind() the
    // decoding.
    if (each.m_pixels) picture.set_decoded(std::move(*each.m_pixels));
    // A camera's picture may have been bound meanwhile, to be drawn into.
    if (each.m_levels.empty() || !is_stale(picture)) return;
    auto& copy = picture.m_copy;
    if (!copy || !copy->m_object) copy = std::make_shared<texture_copy>(texture_copy{object(gpu, kind::texture)});
    copy->m_levels = std::move(each.m_levels);
    copy->m_levels_revision = picture.m_revision;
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

// All three go together: the destructor picks its delete call by the kind, and an id means nothing
// apart from its device.
void object::swap(object& other) noexcept {
    std::swap(m_device, other.m_device);
    std::swap(m_kind, other.m_kind);
    std::swap(m_id, other.m_id);
}

// When a stage or the link fails, the fault leaves the constructor and m_object, already complete,
// deletes the GL program.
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

// glUniform writes to the program in use, so this one must be in use already. An empty list has no
// first element to point at and is skipped.
void program::set(const char* name, std::span<const vec4> list) {
    if (!list.empty()) glUniform4fv(location(name), GLsizei(list.size()), &list[0].x);
}

GLint program::location(const char* name) {
    for (const auto& [known, place] : m_locations)
        if (known == name) return place;
    // A name that the linked program lacks is remembered as -1, which glUniform ignores, so it is
    // not looked up again either.
    return m_locations.emplace_back(name, glGetUniformLocation(m_object.id(), name)).second;
}

geometry::geometry(device& gpu, size_t stride, std::initializer_list<attribute> layout)
    : m_array(gpu, kind::vertex_array), m_vertices(gpu, kind::buffer), m_indices(gpu, kind::buffer) {
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices.id());
    // The vertex array records this index binding, so upload_bytes() and draw() get it back by
    // binding the array alone. The GL_ARRAY_BUFFER binding is not recorded, only taken up by each
    // attribute pointer, so upload_bytes() binds that itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.id());
    GLuint place = 0;
    for (const attribute& field : layout) {
        glEnableVertexAttribArray(place);
        // Shader locations follow the order of `layout`. Whole-number fields are normalized, so an
        // unsigned byte of 255 arrives as 1.0.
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
    // With an index buffer bound, the pointer is an offset in bytes: a `first` of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * sizeof(uint32_t)));
}

}  // namespace dw::gl
