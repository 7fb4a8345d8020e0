/*
 * Draws small scenes and judges most of them by the colour of single pixels: a helper projects a
 * world point through the main camera, captures the display and reads the pixel found there. Black
 * backgrounds and a flash that drives blue close to 1 let one colour channel tell what is drawn
 * from what is not. Emitters are judged by their particle counts over time instead. The texture
 * cases at the end need no stage: they hand PNG bytes, whole or damaged, to texture::load and
 * check its size limits, its faults and the moment of decoding.
 */
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particles.h"
#include "platform/widgets/image.h"
#include "support/lying_files.h"
#include "support/stage.h"

#include <gmock/gmock.h>
#include <zlib.h>

namespace dw {
namespace {

// The display is set to 320 by 180 before each case, and pixel positions written as numbers below
// rest on that size. A case that needs another size resizes the display itself.
class render : public stage {
protected:
    render() { use<display>().resize({320, 180}); }

    /// The colour on screen where a point of the world is.
    static color seen_at(vec3 point) {
        // Each call captures the display again, so a change made to the scene since the last call
        // shows without a step in between. The projected point is cut to whole pixels and its
        // depth is ignored; the point has to lie within the screen, as nothing here checks it.
        const vec3 pixel = camera::main()->world_to_screen(point);
        return use<display>().capture()->pixel(int(pixel.x), int(pixel.y));
    }

    // The view is straight down from 10 above the origin onto black, so a red of exactly 0 means
    // that nothing was drawn at that point.
    static void look_down() {
        place(R"(<camera position="0 10 0" rotation="90 0 0" own_light="true" background="#000000"/>)");
    }

    /// As the world camera looks at the hero, 14.5 away and 55 degrees down, with a flashing hero at the origin.
    static void look_at_the_hero() {
        place(R"(<camera position="0 11.88 -8.32" rotation="55 0 0" own_light="true" background="#000000"/>)");
        // The full flash lifts the hero's blue above 0.95, which is how the checks below recognise
        // the hero.
        place(R"(<mesh_renderer model="model/actor/hero" position="0 0 0"/>)").get<mesh_renderer>()->m_flash = 1;
    }

    /// With a block placed in front of the hero and one aside of it, the one in front hides the hero until the camera
    /// is told where the hero is; then it gives way, and the one aside stays as it was.
    static void expect_only_the_block_in_front_to_give_way() {
        const vec3 chest{0, 1, 0}, aside{6, 2.4, 0};
        // Taken before the focus is set, so that the last check can compare the block aside with
        // its own earlier colour.
        const color block_aside = seen_at(aside);
        // Without this check the later one would also pass if no block had been drawn at all.
        EXPECT_LT(seen_at(chest).b, 0.95) << "the block in front hides the hero";

        // The hero stands at the origin, so this is the hero's own place.
        camera::main()->m_focus = vec3(0);
        EXPECT_GT(seen_at(chest).b, 0.95);
        EXPECT_EQ(seen_at(aside), block_aside);
    }

    // The camera stands at z -8.32 and the hero at 0, so -1.8 lies between them; 6 to the side is
    // clear of that line.
    static constexpr vec3 k_in_front{0, 0, -1.8}, k_aside{6, 0, 0};
};

TEST_F(render, screen_and_world_points_convert_both_ways) {
    // Both the perspective and the orthographic lens have to satisfy the same numbers.
    for (const char* lens : {"false", "true"}) {
        const camera& eye = *place(fmt::format(R"(<camera position="1 8 -6" rotation="50 30 0" orthographic="{}"
                                                          viewport="0.5 0 0.5 1"/>)",
                                               lens))
                                 .get<camera>();
        // A point on the camera's axis falls on the middle of its viewport whatever the lens. The
        // viewport is the right half of the screen, so x is 320 * (0.5 + 0.5 / 2) = 240 and y is
        // 180 / 2 = 90; the third value is the distance ahead, 5.
        const vec3 ahead = eye.owner().position() + eye.owner().forward() * 5.F;
        EXPECT_LT(glm::distance(eye.world_to_screen(ahead), vec3(240, 90, 5)), 0.01);
        // One step right and one up must raise both x and y, so screen rows count upwards. The
        // pixel keeps its depth, which is what lets the way back find the same point.
        const vec3 point = ahead + eye.owner().right() + eye.owner().up(), pixel = eye.world_to_screen(point);
        EXPECT_TRUE(pixel.x > 240 && pixel.y > 90);
        EXPECT_LT(glm::distance(eye.screen_to_world(pixel), point), 0.001);
    }
}

TEST_F(render, batches_follow_what_is_hidden_moved_and_masked) {
    look_down();
    // Static says how the tile is drawn, not that it is frozen: moving, hiding and showing it must
    // each reach the next capture.
    node& tile = place(R"(<mesh_renderer model="model/tile/open" static="true" position="3 0 2" layer="14"/>)");
    EXPECT_GT(seen_at({3, 0, 2}).r, 0.3);
    tile.set_position({5, 0, 2});
    EXPECT_EQ(seen_at({3, 0, 2}).r, 0);
    EXPECT_GT(seen_at({5, 0, 2}).r, 0.3);
    tile.set_active(false);
    EXPECT_EQ(seen_at({5, 0, 2}).r, 0);
    tile.set_active(true);
    // The tile is active again by now, so only the camera's layer mask can keep it off the screen.
    parse_field("all but 14", camera::main()->m_layers);
    EXPECT_EQ(seen_at({5, 0, 2}).r, 0);
}

TEST_F(render, instance_values_touch_one_figure_only_at_every_quality_and_resolution) {
    look_down();
    node& first = place(R"(<mesh_renderer model="model/actor/hero" position="-2 0 0"/>)");
    // The copy is made before the flash is set, and the two share a model; a value that leaked
    // from one to the other would turn the second helmet blue.
    node& second = first.clone();
    second.set_position({2, 0, 0});
    first.get<mesh_renderer>()->m_flash = 1;
    for (int quality = 0; quality < display::k_quality_levels; ++quality) {
        use<display>().set_quality(quality);
        // The first round asks for {0, 0}, the next ones for heights of 120, 240 and so on. The
        // sample points are the same in every round, so the resolution drawn at must not shift the
        // picture on the display.
        use<display>().set_resolution({0, 120 * quality});
        EXPECT_GT(seen_at({-2, 1.6, 0}).b, 0.95);
        const color helmet = seen_at({2, 1.6, 0});
        EXPECT_GT(helmet.r, helmet.b + 0.2);
    }
    // The model's nodes hang below the renderer's node, and switching off the one named body
    // clears the helmet's place too.
    second.at("body").set_active(false);
    EXPECT_EQ(seen_at({2, 1.6, 0}).r, 0);
}

TEST_F(render, a_camera_draws_into_its_own_picture_at_every_quality) {
    // This camera draws layer 14 alone into a picture of 64 by 64, which reaches the display only
    // through the image on the canvas.
    const node& eye = place(R"(<camera position="0 10 0" rotation="90 0 0" own_light="true" background="#000000"
                                       target_size="64 64" layers="14"/>)");
    place(R"(<mesh_renderer model="model/tile/open" static="true" layer="14"/>)");
    node& screen = place(R"(<canvas><image name="photo" size="1280 720"/></canvas>)");
    // Set once, ahead of the loop, so the picture must go on being drawn into while the quality
    // changes.
    screen.at<image>("photo").m_texture = eye.get<camera>()->m_target;
    for (int quality = 0; quality < display::k_quality_levels; ++quality) {
        use<display>().set_quality(quality);
        // The middle of the display shows the tile at the origin; the corner checked next shows
        // the black around it.
        EXPECT_GT(use<display>().capture()->pixel(160, 90).r, 0.3) << quality;
        EXPECT_EQ(use<display>().capture()->pixel(2, 2).r, 0) << quality;
    }
}

TEST_F(render, a_rebound_mesh_follows_its_new_bones) {
    look_down();
    node& hero = place(R"(<node><node name="chest"/></node>)");
    // The armour's own node is not placed in the scene; only its prototype is read, and the hero's
    // nodes are looked up by the names of its bones.
    const auto armour = node_template::require("gear/armor_2");
    hero.add<mesh_renderer>().rebind(*armour->prototype().get<mesh_renderer>(),
                                     [&](const std::string& name) { return hero.find_deep(name); });
    // Moved after the rebinding, so the armour must read the bone's place when it is drawn. The
    // second check finds nothing left at the old place.
    hero.at("chest").set_position({0.7, 0, 0.7});
    EXPECT_GT(seen_at({0.7, 0.2, 0.7}).r, 0.2);
    EXPECT_EQ(seen_at({0, 0.5, 0}).r, 0);
}

TEST_F(render, the_cave_has_no_cracks_and_its_walls_stop_the_hero) {
    use<display>().resize({1280, 720});
    node& hero = instantiate("demo/cave").at("hero");
    camera::main()->m_own_light = true;
    // Magenta stands behind the rock, so a single pixel of exactly that colour gives away a gap
    // between tiles.
    camera::main()->m_background = {1, 0, 1, 1};
    EXPECT_EQ(std::ranges::count(use<display>().capture()->pixels(), rgba8{255, 0, 255, 255}), 0);
    // Unhindered, 200 moves of 0.1 would carry the hero 20 units along x; the wall holds it near
    // 13.6.
    for (int frame = 0; frame < 200; ++frame) hero.get<character_controller>()->move({0.1, 0, 0});
    EXPECT_NEAR(hero.position().x, 13.6, 0.1);
}

TEST_F(render, rock_between_the_camera_and_its_focus_sinks_and_rock_elsewhere_stands) {
    look_at_the_hero();
    // The element is left open so that each use can add its own position and close it.
    const std::string rock = R"(<mesh_renderer model="model/tile/bedrock" material="tile/tile_mt" static="true")";
    place(rock + R"( position="0 0 -1.8"/>)");
    place(rock + R"( position="6 0 0"/>)");
    expect_only_the_block_in_front_to_give_way();
}

TEST_F(render, copies_of_the_block_of_a_cell_no_pick_breaks_give_way_as_rock_does) {
    look_at_the_hero();
    // As the map lays it: one plain look, copied over many cells.
    node& look = place(R"(<mesh_renderer model="model/tile/bedrock" static="true"/>)");
    mesh_copies& blocks = place("<mesh_copies/>").get_or_add<mesh_copies>();
    blocks.copy_look(*look.get<mesh_renderer>());
    // The look has no position of its own, so it would otherwise stand at the origin, in the
    // hero's place.
    look.set_active(false);
    blocks.m_places = {{0, k_in_front}, {1, k_aside}};
    expect_only_the_block_in_front_to_give_way();
}

TEST_F(render, an_emitter_keeps_its_schedule_and_starts_afresh_when_shown_again) {
    // The burst of 5 comes at 0.2 s and the stream of 20 a second ends at 0.7 s. At 0.95 s that
    // makes 5 + 20 * 0.5 = 15, none of them a second old yet; at 1.95 s the last, born at 0.7 s,
    // is gone.
    node& effect = place(R"(<particle_emitter burst="5" rate="20" delay="0.2" duration="0.5" life="1"/>)");
    const particle_emitter& emitter = *effect.get<particle_emitter>();
    wait(0.15);
    EXPECT_EQ(emitter.particle_count(), 0U);
    wait(0.8);
    EXPECT_NEAR(emitter.particle_count(), 15, 1);
    wait(1);
    EXPECT_EQ(emitter.particle_count(), 0U);
    effect.set_active(false);
    effect.set_active(true);
    // Counted from the new showing, 0.25 s is just past the delay of 0.2 s, so the burst is there
    // again.
    wait(0.25);
    EXPECT_GE(emitter.particle_count(), 5U);
}

TEST_F(render, every_effect_and_prop_runs_and_draws) {
    look_down();
    for (const char* folder : {"effect/", "prop/"})
        for (const std::string& path : use<assets>().list(folder)) instantiate(path);
    wait(0.2);
    // This asks only for some light at the origin and cannot tell which template gave it; the
    // worth of the case lies mostly in loading and running every one.
    EXPECT_GT(seen_at({0, 0, 0}).r, 0);
}

TEST(texture, survives_png_the_right_way_up_and_refuses_rubbish) {
    texture picture(2, 3);
    // A pixel in the first of three rows would turn up in the last if the picture came back upside
    // down.
    picture.set_pixel(1, 0, {1, 0, 0, 1});
    // Outside the 2 by 3 picture. Taken as a plain index it would be 7 * 2 - 1 = 13, where there
    // are only 6 pixels.
    picture.set_pixel(-1, 7, k_white);
    EXPECT_EQ(texture::load({"a", "png", picture.to_png()})->pixels(), picture.pixels());
    EXPECT_THAT(
        [&] {
            // Forty bytes hold the PNG signature (8) and the header chunk (25), then break off 7
            // bytes into the next chunk.
            texture::load({"a", "png", picture.to_png().substr(0, 40)});
        },
        testing::ThrowsMessage<fault>(testing::StartsWith("a.png: ")));
}

/// Icons are shown by the dozen, so an icon is held to what icons need, far less than a title picture may take.
TEST(texture, holds_an_icon_to_what_icons_need) {
    const std::string large = lying::png_of_black(1024, 1024);
    for (const char* path : {"ui/image/en/logo", "picture/camp"})
        EXPECT_EQ(texture::load({path, "png", large})->width(), 1024) << path;
    // The path decides which limit applies: the same loader that took 1024 above must take 512
    // here and refuse a single column more.
    for (const char* path : {"icon/ui_close", "portrait/maren", "ui/icon/stone/a"}) {
        EXPECT_EQ(texture::load({path, "png", lying::png_of_black(512, 512)})->width(), 512) << path;
        EXPECT_THAT(
            [&] {
                texture::load({path, "png", lying::png_of_black(513, 512)});
            },
            testing::ThrowsMessage<fault>(testing::HasSubstr("the picture is too large")))
            << path;
    }
}

/// However small the file, a picture may not decode to more than the game's pictures need, nor claim what it cannot be.
TEST(texture, refuses_a_picture_larger_than_any_of_the_game_needs) {
    // The largest picture accepted here has 2,097,152 pixels; one column more is refused below,
    // whether its pixels are varied or compress to almost nothing.
    EXPECT_EQ(texture::load({"a", "png", lying::png_of_black(2048, 1024)})->decode_copy()->size(), 2048u * 1024);
    for (const std::string& png : {texture(2049, 1024).to_png(), lying::png_of_black(8192, 8192)}) {
        EXPECT_THAT(
            [&] {
                texture::load({"a", "png", png});
            },
            testing::ThrowsMessage<fault>(testing::HasSubstr("the picture is too large")));
    }
    EXPECT_THAT(
        [] {
            // 10,000,000,000 pixels do not fit 32 bits and would wrap to 1,410,065,408, so the
            // size has to be judged before such a product is relied on.
            texture::load({"a", "png", lying::png_claiming(100'000, 100'000)});
        },
        testing::ThrowsMessage<fault>(testing::StartsWith("a.png: ")));
}

/// A picture is decoded when first asked for: damage that its checksums show is refused at once, and data that does not
/// decode behind right checksums leaves a logged error and a clear picture of the size that the file gave.
TEST(texture, is_decoded_when_first_drawn_and_survives_data_that_does_not_decode) {
    texture picture(5, 4);
    picture.set_pixel(2, 3, {0, 1, 0, 1});
    const std::string png = picture.to_png();
    // A PNG chunk is a four-byte length, a four-byte type, the data and a checksum, so the data
    // begins right after the type's name.
    const size_t data = png.find("IDAT") + 4;

    std::string scratched = png;
    // One byte changes and the checksum stays, so the load itself must refuse it.
    scratched[data + 2] ^= 0x55;
    EXPECT_THROW(texture::load({"a", "png", scratched}), fault);

    std::string garbled = png;
    // The length is stored high byte first in the four bytes before the type. Its lower two are
    // enough for a picture of 20 pixels.
    const size_t length = (uint8_t(png[data - 6]) << 8) | uint8_t(png[data - 5]);
    std::fill_n(garbled.begin() + long(data), length, '\xff');
    // The checksum covers the type as well as the data, hence the start four bytes earlier and the
    // length four greater. It is written back from its last byte, as it too is stored high byte
    // first.
    uint32_t sum = crc32(0, reinterpret_cast<const Bytef*>(garbled.data() + data - 4), uInt(length + 4));
    for (int i = 3; i >= 0; --i, sum >>= 8) garbled[data + length + size_t(i)] = char(sum & 0xff);
    const std::shared_ptr<texture> loaded = texture::load({"a", "png", garbled});
    // Set up after the load, so the error it takes comes from asking for the pixels.
    error_capture errors;
    EXPECT_EQ(loaded->pixels(), texture(5, 4).pixels());
    EXPECT_THAT(errors.take(), testing::ElementsAre(testing::HasSubstr("a.png: not a picture that can be read")));
}

}  // namespace
}  // namespace dw
