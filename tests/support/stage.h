/*
 * Runs scene tests against a bare engine that is stepped by hand, with content read from beside
 * the test binary.
 */
#pragma once

#include "platform/assets/assets.h"
#include "platform/scene/engine.h"
#include "platform/scene/node_template.h"

#include <gtest/gtest.h>

namespace dw {

/// An empty engine with the baked content. Any logged error fails the test.
class stage : public testing::Test {
protected:
    stage() {
        // On Linux this link names the running binary, so the starting directory does not matter.
        const auto build_folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        provide<assets>(std::make_unique<assets>(build_folder / "content"));
    }

    void TearDown() override { EXPECT_EQ(m_errors.take(), std::vector<std::string>()); }

    static node& place(const std::string& xml) { return node_template::load({"test", "xml", xml})->instantiate(); }

    void wait(double seconds) {
        // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and steps 31.
        for (int frame = 0; frame < seconds * 60; ++frame) m_engine.step(1.0 / 60);
    }

    error_capture m_errors;
    engine m_engine;
};

}  // namespace dw
