/*
 * Fills the settings panel with a sound tile, a music tile and a developer section whose toggles
 * and sliders are handed to a TestManager. BuildSettingsControls picks the parent of each part and
 * gives both tiles one set of painted pictures; BuildTuning then lays out the developer rows
 * through Row, which moves down the panel as controls are added. Sliders for the player take their
 * start values from the car and the steering wheel, so those must be built first, or fallback
 * values are shown instead. The manager, the black cover and the frame-rate overlay are made even
 * when there is no section for the controls.
 */
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/DevToolsContent.h"
#include "game/content/ProgressionContent.h"
#include "game/content/Pictures.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/devtools/FrameRateManager.h"
#include "game/devtools/TestManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/SteeringWheel.h"
#include "game/ui/AudioController.h"
#include "game/ui/SettingPnlDevFold.h"
#include "game/ui/SoundBtn.h"

namespace game {

using namespace engine;

namespace {

// Start values of the enemy controls (the player's come from the player car and the steering,
// whose values they overwrite when the settings close).
constexpr float kEnemySpeed = 6.5f;
constexpr float kEnemyTurn = 1.2f;
constexpr float kMissileSpeed = 13.0f;
constexpr float kMissileTurn = 3.0f;
// Feeds both the cover's group and its slider, so the two agree from the start.
constexpr float kCoverAlpha = 0.0f;

// Tile fills. The green also paints the knob of a switch that is on, so the knob matches the tile
// around its light track.
const Color kOn(0.2f, 0.65f, 0.35f), kOff(0.30f, 0.33f, 0.40f);
const Color kLabel(0.92f, 0.93f, 0.96f);
// The two audio tiles sit under the panel's title in both of its layouts (SettingScreen): in
// the middle of the players' card, and at the top of the taller developer card.
const Vec2 kAudioBtnSize(240, 230);
// With tiles 240 wide, these middles leave a gap of 30, from -15 to 15.
constexpr float kSoundX = -135, kMusicX = 135;
constexpr float kAudioFoldedY = 95, kAudioUnfoldedY = 420;
// The developer section, between the audio tiles and the close button of the unfolded layout.
constexpr float kRowTop = 265, kRowStep = 50;
const Vec2 kSliderSize(300, 26);
// Middles of a row's three columns: the label ends at -85, the slider runs from -70 to 230 and the
// value starts at 240. Widening one means moving its neighbour.
constexpr float kLabelX = -205, kSliderX = 80, kValueX = 290;
constexpr float kDevButtonRowY = -255, kDemoRowY = -335;
constexpr float kDevButtonX = 150;  // the coin button and the demo fold share a row
const Vec2 kDevButtonSize(260, 64);
constexpr int kCoverSortOrder = -100;  // below every screen control, over the world

// Tiles are drawn at half their layout size and shown stretched.
constexpr int kTileW = 120, kTileH = 115;
constexpr float kTileRadius = 14;
// The switch at the bottom of a tile, in the tile picture's pixels.
constexpr float kSwitchX = 60, kSwitchY = 96, kSwitchHalfLength = 14, kSwitchRadius = 11, kKnobRadius = 8.5f;

// Turns a signed distance from an edge, in pixels and negative inside, into opacity over a
// one-pixel ramp: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Moves the colour towards c by a, but keeps the larger alpha, so painting the switch over the
// tile never makes the tile more transparent.
Color Over(Color under, Color c, float a) {
    return Color(under.r + (c.r - under.r) * a, under.g + (c.g - under.g) * a, under.b + (c.b - under.b) * a,
                 std::max(under.a, a));
}

// A rounded tile with an on/off switch at its bottom: the knob on the right on a light track
// when on, on the left on a dark one when off, so the state reads at a glance.
PicturePtr AudioTile(const char* name, bool on, float shade) {
    const Color fill = on ? kOn : kOff;
    // Only the tile is darkened by the shade; track and knob keep their full colours in the
    // pressed pictures.
    const Color tile(fill.r * shade, fill.g * shade, fill.b * shade, 1);
    const Color track = on ? Color(0.96f, 0.97f, 0.98f) : Color(0.17f, 0.19f, 0.24f);
    const Color knob = on ? kOn : Color(0.72f, 0.74f, 0.78f);
    const float knobX = kSwitchX + (on ? kSwitchHalfLength : -kSwitchHalfLength);
    return Picture::Painted(name, kTileW, kTileH, Color::Clear(), [=](Picture& p) {
        for (int y = 0; y < kTileH; ++y)
            for (int x = 0; x < kTileW; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // The nearest point of the rectangle inset by the corner radius; the distance to
                // it rounds the corners without treating them apart. On a straight side the
                // outermost pixel centre, 0.5, is 13.5 away, which gives coverage 0.5, and the
                // next one in is fully opaque.
                const float cx = std::clamp(px, kTileRadius, kTileW - kTileRadius);
                const float cy = std::clamp(py, kTileRadius, kTileH - kTileRadius);
                Color c(tile.r, tile.g, tile.b, Coverage(std::hypot(px - cx, py - cy) - kTileRadius + 0.5f));
                // Clamping to the segment from 46 to 74 makes the track a bar with round ends. The
                // knob sits on one of those ends and, with its smaller radius, leaves 2.5 pixels
                // of track round it.
                const float sx = std::clamp(px, kSwitchX - kSwitchHalfLength, kSwitchX + kSwitchHalfLength);
                c = Over(c, track, Coverage(std::hypot(px - sx, py - kSwitchY) - kSwitchRadius));
                c = Over(c, knob, Coverage(std::hypot(px - knobX, py - kSwitchY) - kKnobRadius));
                p.SetPixel(x, y, c);
            }
    });
}

// Two beamed notes, white, for the music tile.
PicturePtr NotePicture(int size) {
    auto p = std::make_shared<Picture>("Notes", size, size, Color::Clear());
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres as fractions of the size, y downwards, so the shape scales with the
            // picture. Each pixel is either white or clear, with no softened edge.
            const float fx = (x + 0.5f) / s, fy = (y + 0.5f) / s;
            auto head = [&](float hx, float hy) {
                const float dx = (fx - hx) / 0.13f, dy = (fy - hy) / 0.095f;
                return dx * dx + dy * dy < 1;
            };
            const bool heads = head(0.3f, 0.75f) || head(0.72f, 0.68f);
            const bool stems = (std::abs(fx - 0.41f) < 0.035f && fy > 0.22f && fy < 0.74f) ||
                               (std::abs(fx - 0.83f) < 0.035f && fy > 0.15f && fy < 0.67f);
            // The beam's line passes through the tops of both stems: 0.22 at x = 0.41 and 0.15 at
            // x = 0.83. Its x limits below are the stems' outer sides, so moving a stem means
            // changing these numbers too.
            const float beamY = 0.22f - (fx - 0.41f) * (0.07f / 0.42f);
            const bool beam = fx > 0.375f && fx < 0.865f && fy > beamY - 0.02f && fy < beamY + 0.09f;
            if (heads || stems || beam) p->SetPixel(x, y, Color::White());
        }
    return p;
}

// Creating one paints all four pictures through the member initialisers, so one instance serves
// both tiles.
struct AudioLooks {
    PicturePtr on = AudioTile("SoundOn", true, 1), off = AudioTile("SoundOff", false, 1);
    PicturePtr pressedOn = AudioTile("PressedOn", true, 0.75f), pressedOff = AudioTile("PressedOff", false, 0.75f);
};

// Builds one tile at its folded position, with the "on" picture to begin with. It reads the
// settings content root without a check, so the caller must make sure there is one.
void BuildAudioToggle(SceneContent& c, SettingPnlDevFold* fold, const AudioLooks& looks, const char* name, float x,
                      bool isSound) {
    GameObject* root = c.screens.settingsContentRoot;
    GameObject* o = screens::Box(c.scene, name, root, {x, kAudioFoldedY}, kAudioBtnSize, Color::White(), looks.on);
    PicturePtr icon = isSound ? SpeakerPicture(64, Color::White(), false) : NotePicture(64);
    screens::ImageBox(c.scene, "Icon", o, {0, 48}, {96, 96}, Color::White(), icon)->raycastTarget = false;
    screens::Text(c.scene, std::string(name) + "Label", o, {0, -22}, {220, 50},
                  isSound ? screens::Label("Sound", "音效") : screens::Label("Music", "音乐"), 34)
        ->bold = true;
    // The fold gets both positions of the tile; without a fold the tile keeps the folded one it
    // was built with.
    if (fold) fold->Place(o->GetComponent<ui::RectTransform>(), {x, kAudioFoldedY}, {x, kAudioUnfoldedY});
    auto* button = o->AddComponent<ui::Button>();
    auto* toggle = o->AddComponent<SoundBtn>();
    toggle->isSoundEffect = isSound;
    toggle->soundOnSprite = looks.on;
    toggle->soundOffSprite = looks.off;
    toggle->pressedSoundOn = looks.pressedOn;
    toggle->pressedSoundOff = looks.pressedOff;
    // The setting flips first; the controller then applies the stored value to the sources.
    Ref<SoundBtn> ref(toggle);
    // The controller is looked up at each click, not captured, so it may be created after this
    // tile. With none, the setting still flips.
    button->onClick.AddListener([ref, isSound] {
        if (!ref) return;
        AudioController* audio = AudioController::Instance();
        if (isSound) {
            ref->OnSoundBtnClick();
            if (audio) audio->OnSoundBtnClick();
        } else {
            ref->OnMusicBtnClick();
            if (audio) audio->OnMusicBtnClick();
        }
    });
}

// A cursor over the developer rows. Slider and Toggle place everything at Y() and only then raise
// index; Name alone does not advance, so a label shares its control's height. Row 0 is at 265, row
// 9 at -185.
struct Row {
    SceneContent& c;
    GameObject* parent;
    int index = 0;
    float Y() const { return kRowTop - kRowStep * static_cast<float>(index); }
    void Name(const char* name, const screens::Label& label) {
        screens::Text(c.scene, std::string(name) + "Label", parent, {kLabelX, Y()}, {240, 46}, label, 26, kLabel)
            ->alignment = ui::TextAlignment::MiddleLeft;
    }
    // Returns the slider and writes the value's text through the reference, so one call fills both
    // of the manager's fields.
    ui::Slider* Slider(const char* name, const screens::Label& label, float min, float max, float value,
                       Ref<ui::Text>& text) {
        Name(name, label);
        ui::Slider* s = screens::Slider(c.scene, name, parent, {kSliderX, Y()}, kSliderSize, min, max, value);
        // Default stream formatting drops trailing zeros: 6.5 shows as "6.5" and 13.0 as "13".
        std::ostringstream shown;
        shown << value;
        text = screens::Text(c.scene, std::string(name) + "Text", parent, {kValueX, Y()}, {100, 46},
                             {shown.str().c_str()}, 26);
        ++index;
        return s;
    }
    ui::Toggle* Toggle(const char* name, const screens::Label& label) {
        Name(name, label);
        ui::Toggle* t = screens::Toggle(c.scene, name, parent, {kSliderX - 120, Y()}, 42, false);
        ++index;
        return t;
    }
};

// The image itself is opaque black; how much shows is set by the group's alpha. It stretches over
// its whole canvas, so it must not be a raycast target, or it could catch the pointer.
ui::Image* BuildBlackCover(SceneContent& c) {
    GameObject* layer = c.scene.CreateObject("BlackCoverCanvas");
    layer->AddComponent<ui::Canvas>()->sortOrder = kCoverSortOrder;
    GameObject* o = c.scene.CreateObject("BlackCover", layer);
    o->AddComponent<ui::RectTransform>()->Stretch();
    o->AddComponent<ui::DisplayGroup>()->alpha = kCoverAlpha;
    auto* image = o->AddComponent<ui::Image>();
    image->color = Color::Black();
    image->raycastTarget = false;
    return image;
}

void BuildTuning(SceneContent& c, GameObject* devSection) {
    GameObject* holder = c.scene.CreateObject("TestManager");
    auto* tm = holder->AddComponent<TestManager>();
    tm->blackCover = BuildBlackCover(c);
    // The overlay starts off, as the frame-rate switch does.
    auto* fps = holder->AddComponent<FrameRateManager>();
    fps->SetEnabled(false);
    tm->frameRateManager = fps;
    if (!devSection) return;
    // The scene values the player's controls overwrite, so opening and closing the settings
    // changes nothing by itself.
    const PlayerMove* move = c.player.car ? c.player.car->GetComponent<PlayerMove>() : nullptr;
    // Without a car or its PlayerMove, the defaults of a fresh PlayerMove stand in.
    const float joyStickBlend = move ? move->lerpForwardSpeed : PlayerMove{}.lerpForwardSpeed;
    const float playerSpeed = move ? move->chaseModeSpeed : PlayerMove{}.chaseModeSpeed;
    const float twoHandSpeed = c.player.steeringWheel ? c.player.steeringWheel->twoHandModeRotateSpeed : 0.0f;
    // The order of the calls below is the order on screen. Ten rows end at -185, above the coin
    // button's row at -255; another row would land at -235 and overlap the button.
    Row r{c, devSection};
    tm->noColliderToggle = r.Toggle("noColliderToggle", {"NO COLLISION", "无碰撞"});
    tm->fpsToggle = r.Toggle("fpsToggle", {"FRAME RATE", "帧率"});
    tm->joyStickSlider = r.Slider("joyStickSlider", {"JOYSTICK", "摇杆跟随"}, 0.01f, 1, joyStickBlend, tm->joyStickText);
    tm->twoHandSlider = r.Slider("twoHandSlider", {"TWO HANDS", "双手转向"}, 0.5f, 10, twoHandSpeed, tm->twoHandText);
    tm->playerSpeedSlider =
        r.Slider("playerSpeedSlider", {"PLAYER SPEED", "玩家车速"}, 0, 30, playerSpeed, tm->playerSpeedText);
    tm->enemySpeedSlider = r.Slider("enemySpeedSlider", {"COP SPEED", "警车速度"}, 0, 30, kEnemySpeed, tm->enemySpeedText);
    tm->enemyTurnSlider = r.Slider("enemyTurnSlider", {"COP TURN", "警车转向"}, 0, 10, kEnemyTurn, tm->enemyTurnText);
    tm->missileSpeedSlider =
        r.Slider("missileSpeedSlider", {"MISSILE SPEED", "导弹速度"}, 0, 40, kMissileSpeed, tm->missileSpeedText);
    tm->missileTurnSlider =
        r.Slider("missileTurnSlider", {"MISSILE TURN", "导弹转向"}, 0, 10, kMissileTurn, tm->missileTurnText);
    tm->coverAlphaSlider =
        r.Slider("coverAlphaSlider", {"COVER ALPHA", "遮罩透明度"}, 0, 1, kCoverAlpha, tm->coverAlphaText);

    // The click handler holds a Ref and tests it, so a click after the manager is gone does
    // nothing.
    Ref<TestManager> ref(tm);
    screens::Button(c.scene, "TestCoinBtn", devSection, {-kDevButtonX, kDevButtonRowY}, kDevButtonSize,
                    Color(0.85f, 0.6f, 0.1f), {"+1000 COINS", "+1000 金币"},
                    [ref] {
                        if (ref) ref->TestGetCoinBtn();
                    },
                    30);
}

}  // namespace

// Controls go into the fold's developer section if there is one, otherwise straight into the
// content root. If that is null too, the tiles are skipped and BuildTuning stops before its rows.
void BuildSettingsControls(SceneContent& c) {
    SettingPnlDevFold* fold = c.screens.settingPnl ? c.screens.settingPnl->GetComponent<SettingPnlDevFold>() : nullptr;
    GameObject* devSection = fold && fold->devSection ? fold->devSection.get() : c.screens.settingsContentRoot;
    if (c.screens.settingsContentRoot) {
        const AudioLooks looks;
        BuildAudioToggle(c, fold, looks, "SoundBtn", kSoundX, true);
        BuildAudioToggle(c, fold, looks, "MusicBtn", kMusicX, false);
    }
    BuildTuning(c, devSection);
    BuildDevTools(c, devSection, {kDevButtonX, kDevButtonRowY}, kDemoRowY);
}

}  // namespace game
