/*
 * Holds the GLSL text for meshes and sprites, to be joined into whole shaders before compiling:
 * k_view has to come ahead of either vertex shader, which use its uniforms and fog_at. The mesh
 * shader undoes the packing done in mesh_copy.cpp; joint byte 17 arrives as 17/255, is rounded
 * back to 17 and picks the rows from 51 on. Without skinning the first joint is a flag instead,
 * and above zero it lets the vertex sink before the focus. Lights fade to nothing at their range:
 * at half of it, near is 0.75 and its cube about 0.42.
 */
#pragma once

/// All light and fog is worked out per vertex: facets are small, and a software renderer pays dearly for each pixel.
namespace dw::gl::shaders {

/// Shared by both vertex shaders.
inline constexpr const char* k_view = R"(
uniform mat4 u_view_projection;
uniform vec3 u_eye;
uniform vec3 u_fog; // start, 1 / length, vignette

// What glows holds out longer, but it too is gone where the fog ends.
float fog_at(vec3 place, vec4 clip, float glow) {
    float far = clamp((distance(place, u_eye) - u_fog.x) * u_fog.y, 0.0, 1.0);
    vec2 screen = clip.xy / max(clip.w, 0.01);
    float fog = 1.0 - (1.0 - far) * (1.0 - u_fog.z * smoothstep(0.25, 1.9, dot(screen, screen)));
    return mix(fog, fog * fog * fog, glow);
}
)";

/// Needs LIGHTS, JOINTS, SHADING (flat or smooth) and SKINNING (0 none, 1 one bone to a vertex, 2 four) defined.
inline constexpr const char* k_mesh_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_normal_and_glow;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_joints;
layout(location = 4) in vec4 a_weights;

uniform vec4 u_rows[SKINNING == 0 ? 3 : 3 * JOINTS]; // three of each matrix into the world
uniform vec4 u_lights[2 * LIGHTS];                   // place and 1 / range^2, then linear colour
uniform vec3 u_ambient, u_fog_color;
uniform vec4 u_tint;
uniform vec4 u_flash; // a colour, and how far it replaces the shaded one
uniform vec4 u_look;  // light from the viewer, grey, least glow, how much it covers what is behind
uniform vec4 u_focus; // where the one to be seen stands, and 1; or nothing
SHADING out vec4 v_color;

// Rock above the knee between the focus and the viewer sinks to the knee, most on the line of sight and not at all
// a little to either side or behind, so that the wall nearest the camera in a tunnel hides nobody.
float sunk_height(vec3 place) {
    const float knee = 0.8;
    vec2 toward_eye = u_eye.xz - u_focus.xz;
    toward_eye *= inversesqrt(dot(toward_eye, toward_eye) + 1e-6);
    vec2 offset = place.xz - u_focus.xz;
    float ahead = dot(offset, toward_eye);
    float aside = length(offset - toward_eye * ahead);
    float share = smoothstep(1.9, 1.1, aside) * smoothstep(-0.4, 0.3, ahead) * smoothstep(3.6, 2.6, ahead);
    return mix(place.y, min(place.y, knee), share);
}

mat3x4 joint(float which) {
    int row = 3 * int(which * 255.0 + 0.5);
    return mat3x4(u_rows[row], u_rows[row + 1], u_rows[row + 2]);
}

void main() {
#if SKINNING == 0
    mat3x4 frame = mat3x4(u_rows[0], u_rows[1], u_rows[2]);
#elif SKINNING == 1
    mat3x4 frame = joint(a_joints.x);
#else
    mat3x4 frame = joint(a_joints.x) * a_weights.x + joint(a_joints.y) * a_weights.y +
                   joint(a_joints.z) * a_weights.z + joint(a_joints.w) * a_weights.w;
#endif
    vec3 place = vec4(a_position, 1.0) * frame;
#if SKINNING == 0
    if (u_focus.w > 0.0 && a_joints.x > 0.0) place.y = sunk_height(place);
#endif
    vec3 normal = normalize(vec4(a_normal_and_glow.xyz - 0.5, 0.0) * frame + 1e-9);
    gl_Position = u_view_projection * vec4(place, 1.0);

    vec3 light = u_ambient * (0.8 + dot(normal, vec3(-0.12, 0.3, -0.2)));
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toward = u_lights[2 * i].xyz - place;
        float square = dot(toward, toward) + 1e-4;
        float near = max(1.0 - square * u_lights[2 * i].w, 0.0);
        float facing = max(dot(normal, toward) * inversesqrt(square) * 0.88 + 0.12, 0.0);
        light += u_lights[2 * i + 1].rgb * (near * near * near * facing);
    }
    // A little light from the viewer keeps figures readable wherever they stand.
    light += u_look.x * max(dot(normal, normalize(u_eye - place)), 0.0);
    light = sqrt(light / (1.0 + 0.22 * light)) * 1.1;

    float glow = max(a_normal_and_glow.w, u_look.z);
    vec3 shade = a_color.rgb * u_tint.rgb * mix(light, vec3(0.97 + dot(normal, vec3(0.1, 0.16, -0.1))), glow);
    shade = mix(shade, vec3(dot(shade, vec3(0.3, 0.55, 0.15))), u_look.y);
    shade = mix(shade, u_flash.rgb, u_flash.a);
    shade = mix(shade, u_fog_color * u_look.w, fog_at(place, gl_Position, glow));
    float alpha = a_color.a * u_tint.a;
    v_color = vec4(shade * alpha, alpha * u_look.w);
}
)";

// Passes the vertex colour through, since lighting and fog are already in it. SHADING must be
// defined the same here as for the vertex shader. When it is flat, the whole triangle takes the
// colour of its last vertex, which is what flat_welder counts on. The colour is already multiplied
// by its alpha.
inline constexpr const char* k_mesh_fragment = R"(
SHADING in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color; }
)";

// Positions are taken to be in the world already, as there is no matrix but the view's. The glow
// of 1 makes fog_at cube the fog, so a fog of 0.5 counts as 0.125 and leaves 0.875 of the colour.
// All four channels are scaled alike, so a distant sprite fades out instead of turning to the
// fog's colour.
inline constexpr const char* k_sprite_vertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;

void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color * (1.0 - fog_at(a_position, gl_Position, 1.0));
}
)";

// Only the sheet's alpha is read, as a coverage mask; the colour comes from the vertices alone.
// Scaling alpha along with the colour keeps a premultiplied colour premultiplied: (1, 0, 0, 1) at
// a coverage of 0.5 gives (0.5, 0, 0, 0.5).
inline constexpr const char* k_sprite_fragment = R"(
uniform sampler2D u_sheet;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = v_color * texture(u_sheet, v_uv).a; }
)";

}  // namespace dw::gl::shaders
