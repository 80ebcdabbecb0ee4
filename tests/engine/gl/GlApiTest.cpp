/*
 * Checks the reading of GL version strings as plain text, with no display, then opens a real
 * window in each dialect and compares the context's reported version with what was asked for.
 */
#include <gtest/gtest.h>

#include "engine/gl/GlApi.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine {
namespace {

TEST(GlApi, VersionStringsOfBothDialects) {
    struct Case {
        const char* text;
        bool es;
        int major, minor;
    };
    // Text with no full major.minor pair reads as 0.0: "3." has a major but no minor, so even its
    // 3 is dropped.
    const Case cases[] = {
        {"4.5 (Core Profile) Mesa 22.3.6", false, 4, 5},
        {"3.3.0 NVIDIA 535.54", false, 3, 3},
        {"OpenGL ES 3.2 Mesa 22.3.6", true, 3, 2},
        {"OpenGL ES 3.0 (WebGL 2.0 (OpenGL ES 3.0 Chromium))", true, 3, 0},
        {"OpenGL ES-CM 1.1 Mesa", true, 1, 1},
        {"", false, 0, 0},
        {"OpenGL ES", true, 0, 0},
        {"Mesa", false, 0, 0},
        {"3.", false, 0, 0},
    };
    for (const Case& c : cases) {
        const GlVersion v = ParseGlVersion(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        // A major of 0 means no version was read, so the `es` given in those rows is not compared.
        if (v.major) {
            EXPECT_EQ(v.es, c.es) << c.text;
        }
    }
    // 3.2 falls short of 3.3 on the minor alone, its major being equal.
    EXPECT_TRUE((GlVersion{false, 4, 5}).AtLeast(3, 3));
    EXPECT_FALSE((GlVersion{false, 3, 2}).AtLeast(3, 3));
    EXPECT_TRUE((GlVersion{true, 3, 0}).AtLeast(3, 0));
}

// The window gets the kind of context it asked for, and shaders written once compile on it.
TEST(GlApi, TheWindowOpensEitherDialect) {
    testing::TestDisplay display;
    for (GlDialect dialect : {GlDialect::Core, GlDialect::Es}) {
        WindowOptions options{64, 64, "Pursuit test", false};
        options.dialect = dialect;
        std::string error;
        auto window = Window::Open(options, error);
        // The skip returns from the whole test, so a Core window that fails to open leaves Es
        // untried.
        if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
        const GlVersion v = CurrentGlVersion();
        const bool es = dialect == GlDialect::Es;
        EXPECT_EQ(v.es, es);
        EXPECT_TRUE(v.AtLeast(3, es ? 0 : 3)) << v.major << "." << v.minor;
        EXPECT_EQ(window->dialect(), dialect);
        // Declared after the window, so each pass destroys the renderer first, while its window
        // still exists.
        Renderer renderer(*window);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
    }
}

}  // namespace
}  // namespace engine
