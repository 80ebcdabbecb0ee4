#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "engine/core/Picture.h"
#include "engine/render/PngFile.h"

namespace {

using Plain = ProgramRun;

// The game's own screens drawn with the drawing shortcuts (as this machine's software rasteriser
// gets them) and without (PURSUIT_PLAIN_DRAWING=1, the plain path every other driver gets) look
// the same. Each screen is the frame a scripted run reaches, as the gallery takes it. The bound:
// at least 98 % of the pixels within 3/255 (the rounding of a bake) and none past 32/255. The
// pixels between are a run's vignette, drawn from its colours at a coarse grid's corners: its
// shading starts late, in the far corners, and turns faster there than the grid follows.
TEST_F(Plain, TheGamesScreensLookTheSameWithTheShortcutsAndWithout) {
    const std::string bonus = "{\"at\": 0.5, \"down\": [60, 1250]}\n{\"at\": 0.55, \"up\": true}\n";
    struct Screen {
        const char* name;
        int frame;
        std::string script;
        std::string options;
    } screens[] = {
        {"menu", 70, bonus, ""},
        {"shop", 130, bonus + "{\"at\": 1.0, \"tap\": \"ShopBtn\"}\n", ""},
        {"chase", 720, bonus + "{\"at\": 1.0, \"tap\": \"CarVsCopsBtn\"}\n{\"at\": 1.5, \"tap\": \"StartBtn\"}\n",
         "--autopilot"},
        {"pause", 300,
         bonus + "{\"at\": 1.0, \"tap\": \"CarVsCopsBtn\"}\n{\"at\": 1.5, \"tap\": \"StartBtn\"}\n"
                 "{\"at\": 4.0, \"tap\": \"PauseBtn\"}\n",
         ""},
        {"game-over", 500, bonus + "{\"at\": 1.0, \"tap\": \"LoopDriveBtn\"}\n{\"at\": 1.5, \"tap\": \"StartBtn\"}\n", ""},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        Write(P("script.jsonl"), s.script);
        auto shot = [&](bool plain) {
            const std::string png = P(std::string(s.name) + (plain ? "-plain.png" : ".png"));
            std::filesystem::remove(P("prefs.db"));
            const Outcome run = Run("--prefs " + P("prefs.db") + " --script " + P("script.jsonl") +
                                        " --size 450x800 --dt 0.0166667 --seed 4 --now 2026-06-01T10:00:00 --lang en_US"
                                        " --screenshot " + png + " --at-frame " + std::to_string(s.frame) + " " + s.options,
                                    std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PURSUIT_PLAIN_DRAWING=") +
                                        (plain ? "1" : "0"));
            EXPECT_EQ(run.code, 0) << run.err;
            std::string error;
            std::optional<engine::Picture> pic = engine::PngFile::Read(png, error);
            EXPECT_TRUE(pic) << error;
            return pic ? *pic : engine::Picture();
        };
        const engine::Picture fast = shot(false), plain = shot(true);
        ASSERT_EQ(fast.width, plain.width);
        ASSERT_EQ(fast.height, plain.height);
        ASSERT_GT(fast.width, 0);
        int most = 0;
        std::size_t over = 0;
        for (std::size_t i = 0; i < fast.rgba.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(fast.rgba[i + c] - plain.rgba[i + c]));
            most = std::max(most, d);
            over += d > 3 ? 1 : 0;
        }
        const double share = static_cast<double>(over) / static_cast<double>(fast.rgba.size() / 4);
        EXPECT_LE(most, 32);
        EXPECT_LE(share, 0.02) << 100 * share << " % of the pixels differ by more than 3/255";
    }
}

}  // namespace
