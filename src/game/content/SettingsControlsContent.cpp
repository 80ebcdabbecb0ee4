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
constexpr float kCoverAlpha = 0.0f;

const Color kOn(0.2f, 0.65f, 0.35f), kOff(0.45f, 0.47f, 0.52f), kPressed(0.12f, 0.4f, 0.22f);
const Color kLabel(0.92f, 0.93f, 0.96f);
// Below the panel's title and above its close button.
const Vec2 kSoundPos(-120, 375), kMusicPos(120, 375), kAudioBtnSize(200, 110);
constexpr float kRowTop = 270, kRowStep = 60;
const Vec2 kSliderSize(300, 26);
constexpr float kLabelX = -205, kSliderX = 80, kValueX = 295;
constexpr float kDevButtonX = 150;  // the coin button and the demo fold share the last row
constexpr int kCoverSortOrder = -100;  // below every screen control, over the world

PicturePtr Plain(const char* name, Color c) { return std::make_shared<Picture>(name, 4, 4, c); }

void BuildAudioToggle(SceneContent& c, const char* name, Vec2 pos, bool isSound) {
    GameObject* root = c.screens.settingsContentRoot;
    GameObject* o = screens::Box(c.scene, name, root, pos, kAudioBtnSize, Color::White(), Plain("SoundOn", kOn));
    screens::ImageBox(c.scene, "Icon", o, {-45, 0}, {80, 80}, Color::White(), SpeakerPicture(64, Color::White(), false))
        ->raycastTarget = false;
    screens::Text(c.scene, std::string(name) + "Label", o, {40, 0}, {110, 60},
                  isSound ? screens::Label("SOUND", "音效") : screens::Label("MUSIC", "音乐"), 28)
        ->bold = true;
    auto* button = o->AddComponent<ui::Button>();
    auto* toggle = o->AddComponent<SoundBtn>();
    toggle->isSoundEffect = isSound;
    toggle->soundOnSprite = Plain("SoundOn", kOn);
    toggle->soundOffSprite = Plain("SoundOff", kOff);
    toggle->pressedSoundOn = Plain("PressedOn", kPressed);
    toggle->pressedSoundOff = Plain("PressedOff", kPressed);
    // The setting flips first; the controller then applies the stored value to the sources.
    Ref<SoundBtn> ref(toggle);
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

struct Row {
    SceneContent& c;
    int index = 0;
    float Y() const { return kRowTop - kRowStep * static_cast<float>(index); }
    void Name(const char* text) {
        screens::Text(c.scene, std::string(text) + "Label", c.screens.settingsContentRoot, {kLabelX, Y()}, {240, 50},
                      {text}, 26, kLabel)
            ->alignment = ui::TextAlignment::MiddleLeft;
    }
    ui::Slider* Slider(const char* name, const char* label, float min, float max, float value, Ref<ui::Text>& text) {
        Name(label);
        ui::Slider* s =
            screens::Slider(c.scene, name, c.screens.settingsContentRoot, {kSliderX, Y()}, kSliderSize, min, max, value);
        std::ostringstream shown;
        shown << value;
        text = screens::Text(c.scene, std::string(name) + "Text", c.screens.settingsContentRoot, {kValueX, Y()},
                             {110, 50}, {shown.str().c_str()}, 26);
        ++index;
        return s;
    }
    ui::Toggle* Toggle(const char* name, const char* label) {
        Name(label);
        ui::Toggle* t = screens::Toggle(c.scene, name, c.screens.settingsContentRoot, {kSliderX - 120, Y()}, 46, false);
        ++index;
        return t;
    }
};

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

// Returns the height of the row under the tuning controls, which the two developer buttons share.
float BuildTuning(SceneContent& c) {
    GameObject* holder = c.scene.CreateObject("TestManager");
    auto* tm = holder->AddComponent<TestManager>();
    tm->blackCover = BuildBlackCover(c);
    // The overlay starts off, as the frame-rate switch does.
    auto* fps = holder->AddComponent<FrameRateManager>();
    fps->SetEnabled(false);
    tm->frameRateManager = fps;
    if (!c.screens.settingsContentRoot) return 0;
    // The scene values the player's controls overwrite, so opening and closing the settings
    // changes nothing by itself.
    const PlayerMove* move = c.player.car ? c.player.car->GetComponent<PlayerMove>() : nullptr;
    const float joyStickBlend = move ? move->lerpForwardSpeed : PlayerMove{}.lerpForwardSpeed;
    const float playerSpeed = move ? move->chaseModeSpeed : PlayerMove{}.chaseModeSpeed;
    const float twoHandSpeed = c.player.steeringWheel ? c.player.steeringWheel->twoHandModeRotateSpeed : 0.0f;
    Row r{c};
    tm->noColliderToggle = r.Toggle("noColliderToggle", "NO COLLISION");
    tm->fpsToggle = r.Toggle("fpsToggle", "FRAME RATE");
    tm->joyStickSlider = r.Slider("joyStickSlider", "JOYSTICK", 0.01f, 1, joyStickBlend, tm->joyStickText);
    tm->twoHandSlider = r.Slider("twoHandSlider", "TWO HANDS", 0.5f, 10, twoHandSpeed, tm->twoHandText);
    tm->playerSpeedSlider = r.Slider("playerSpeedSlider", "PLAYER SPEED", 0, 30, playerSpeed, tm->playerSpeedText);
    tm->enemySpeedSlider = r.Slider("enemySpeedSlider", "COP SPEED", 0, 30, kEnemySpeed, tm->enemySpeedText);
    tm->enemyTurnSlider = r.Slider("enemyTurnSlider", "COP TURN", 0, 10, kEnemyTurn, tm->enemyTurnText);
    tm->missileSpeedSlider = r.Slider("missileSpeedSlider", "MISSILE SPEED", 0, 40, kMissileSpeed, tm->missileSpeedText);
    tm->missileTurnSlider = r.Slider("missileTurnSlider", "MISSILE TURN", 0, 10, kMissileTurn, tm->missileTurnText);
    tm->coverAlphaSlider = r.Slider("coverAlphaSlider", "COVER ALPHA", 0, 1, kCoverAlpha, tm->coverAlphaText);

    Ref<TestManager> ref(tm);
    const float buttonRow = r.Y() - 20;
    screens::Button(c.scene, "TestCoinBtn", c.screens.settingsContentRoot, {-kDevButtonX, buttonRow}, {260, 80},
                    Color(0.85f, 0.6f, 0.1f), {"+1000 COINS"},
                    [ref] {
                        if (ref) ref->TestGetCoinBtn();
                    },
                    30);
    return buttonRow;
}

}  // namespace

void BuildSettingsControls(SceneContent& c) {
    if (c.screens.settingsContentRoot) {
        BuildAudioToggle(c, "SoundBtn", kSoundPos, true);
        BuildAudioToggle(c, "MusicBtn", kMusicPos, false);
    }
    const float devRow = BuildTuning(c);
    BuildDevTools(c, {kDevButtonX, devRow});
}

}  // namespace game
