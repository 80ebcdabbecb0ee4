#include <gtest/gtest.h>

#include <filesystem>
#include <SDL.h>

#include <set>

#include "engine/core/Scene.h"
#include "engine/render/OverlayLabel.h"
#include "engine/render/PngFile.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "game/content/DemoScene.h"

namespace engine {
namespace {

class OverlayWriter : public Component {
public:
    void OnOverlay() override { OverlayLabel::Draw({300, 50, 500, 300}, "60.00", 50, Color::White()); }
};

// One real window: the demo scene drawn, saved as a PNG and read back.
TEST(RenderWindow, DrawsDemoSceneToPng) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{450, 800, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    window->SetTargetFrameRate(0);
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.ok()) << renderer.error();

    Scene scene(7);
    game::BuildDemoScene(scene);
    scene.Build([&] { scene.CreateObject("Fps")->AddComponent<OverlayWriter>(); });
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(window->PumpEvents(scene));
        scene.RunFrame(1.0f / 60);
        renderer.Draw(scene);
        if (i < 19) {
            window->Present();
            scene.EndFrame();
        }
    }
    EXPECT_EQ(scene.screen.width, 450);
    EXPECT_EQ(scene.screen.height, 800);
    EXPECT_GE(renderer.lastFrame().drawCalls, 4);
    EXPECT_GT(renderer.lastFrame().particles, 0);

    auto path = std::filesystem::temp_directory_path() / "pursuit_render_test.png";
    ASSERT_TRUE(renderer.SaveScreenshot(path.string(), error)) << error;
    window->Present();
    scene.EndFrame();

    auto png = PngFile::Read(path.string(), error);
    ASSERT_TRUE(png) << error;
    const int w = png->width, h = png->height;
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
    // Not blank: many distinct colours, the warm sky near the top and the green ground near
    // the bottom (so the rows were flipped the right way).
    std::set<unsigned> colours;
    const std::uint8_t* px = png->rgba.data();
    for (int i = 0; i < w * h; i += 7) colours.insert(px[i * 4] << 16 | px[i * 4 + 1] << 8 | px[i * 4 + 2]);
    EXPECT_GT(colours.size(), 50u);
    Color top = png->GetPixel(w / 2, 5);
    EXPECT_GT(top.r, top.g) << "sky expected at the top";
    Color bottom = png->GetPixel(20, h - 5);
    EXPECT_GT(bottom.g, bottom.r) << "ground expected at the bottom";

    // Input through the window: the mouse is the primary pointer with the origin at the bottom
    // left, touch copies of the mouse are ignored, and the back key is Escape.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    SDL_PushEvent(&e);
    SDL_Event touchCopy = e;
    touchCopy.button.which = SDL_TOUCH_MOUSEID;
    touchCopy.button.x = 400;
    SDL_PushEvent(&touchCopy);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&back);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.input.PointerDown());
    EXPECT_EQ(scene.input.PointerPosition(), Vec2(10, 780));
    EXPECT_TRUE(scene.input.KeyDown(Key::Escape));
    scene.EndFrame();

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(scene));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The screens' texts of the first frame, hidden ones too, add the characters they need before
// anything is drawn ("枚" here); the common simplified-Chinese set waits for a text that asks for
// one of its characters, and then comes whole. A text switched to Chinese gets its characters
// before the frame that shows it is drawn (the set for "看视", and "频", which the set lacks); a
// text drawn straight on the screen layer gets its own on the next frame, and a character the
// font file lacks costs a single rebuild, however often it is drawn.
TEST(RenderWindow, BakesCharactersOutsideTheCommonSetOnFirstUse) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{200, 200, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    window->SetTargetFrameRate(0);
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    ScreenLayer& layer = renderer.screenLayer();
    if (!layer.hasChineseFont()) GTEST_SKIP() << "the Chinese font is not installed";

    constexpr std::uint32_t kSee = 0x89C6, kVideo = 0x9891, kPiece = 0x679A, kPrivateUse = 0xE000, kCircle = 0x2460;

    Scene scene(1);
    ui::UiSystem::Ensure(scene);
    ui::Text* title = nullptr;
    scene.Build([&] {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        GameObject* panel = scene.CreateObject("Panel", canvas);
        panel->AddComponent<ui::RectTransform>()->Stretch();
        panel->AddComponent<ui::DisplayGroup>()->Hide();
        GameObject* label = scene.CreateObject("CoinsTxt", panel);
        label->AddComponent<ui::RectTransform>();
        label->AddComponent<ui::Text>("5 \xE6\x9E\x9A");
        GameObject* shown = scene.CreateObject("TitleTxt", canvas);
        shown->AddComponent<ui::RectTransform>();
        title = shown->AddComponent<ui::Text>("Watch a video");
    });
    auto frame = [&] {
        ASSERT_TRUE(window->PumpEvents(scene));
        scene.RunFrame(1.0f / 60);
        renderer.Draw(scene);
        window->Present();
        scene.EndFrame();
    };
    frame();
    EXPECT_TRUE(layer.HasGlyph(kPiece)) << "baked for a hidden text before the first frame was drawn";
    EXPECT_FALSE(layer.HasGlyph(kSee)) << "no text asked for the common set";
    EXPECT_EQ(layer.fontBuilds(), 1) << "one build for the first frame";

    title->text = "\xE7\x9C\x8B\xE8\xA7\x86\xE9\xA2\x91";  // 看视频
    frame();
    EXPECT_TRUE(layer.HasGlyph(kSee));
    EXPECT_TRUE(layer.HasGlyph(kVideo));
    EXPECT_EQ(layer.fontBuilds(), 2) << "rebuilt before the frame that shows the text";

    renderer.screenPass = [](Scene&, ScreenLayer& l) {
        l.Text({0, 0}, "\xE2\x91\xA0 \xEE\x80\x80 \xC3", 20, Color::White());  // ①, a private-use code, a broken byte
    };
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(layer.HasGlyph(kCircle));
    EXPECT_FALSE(layer.HasGlyph(kPrivateUse));
    EXPECT_EQ(layer.fontBuilds(), 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Frames until the window settles (a window manager's answer takes a few round trips).
void Settle(Window& window, Scene& scene, int frames = 10) {
    for (int i = 0; i < frames; ++i) {
        ASSERT_TRUE(window.PumpEvents(scene));
        scene.RunFrame(1.0f / 60);
        scene.EndFrame();
        SDL_Delay(5);
    }
}

// The window tells the scene when it loses and regains focus, and lets go of what was held;
// F11 toggles desktop fullscreen without reaching the game, and scene.screen follows the
// drawable size both ways.
TEST(RenderWindow, FocusEventsReachTheInputAndF11TogglesFullscreen) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{450, 800, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    window->SetTargetFrameRate(0);
    Scene scene(3);
    Settle(*window, scene);

    PushKey(SDLK_LEFT, SDL_KEYDOWN);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.input.KeyHeld(Key::Left));
    scene.EndFrame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.input.FocusLost());
    EXPECT_FALSE(scene.input.KeyHeld(Key::Left));
    scene.EndFrame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.input.Focused());
    EXPECT_FALSE(scene.input.FocusLost());
    scene.EndFrame();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(window->PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(scene.input.FocusLost()) << "minimised";
    scene.EndFrame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Settle(*window, scene, 1);

    ASSERT_FALSE(window->fullscreen());
    PushKey(SDLK_F11, SDL_KEYDOWN);
    PushKey(SDLK_F11, SDL_KEYUP);
    Settle(*window, scene);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_FALSE(scene.input.AnyKeyDown());
    EXPECT_EQ(scene.screen.width, window->drawableWidth());
    EXPECT_EQ(scene.screen.height, window->drawableHeight());
    EXPECT_GT(scene.screen.width, 450) << "the window covers the screen";

    PushKey(SDLK_F11, SDL_KEYDOWN);
    PushKey(SDLK_F11, SDL_KEYUP);
    Settle(*window, scene);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(scene.screen.width, 450) << "back to the windowed size";
    EXPECT_EQ(scene.screen.height, 800);
}

}  // namespace
}  // namespace engine
