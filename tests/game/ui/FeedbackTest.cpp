/*
 * Checks what the player sees and hears in answer to events: the steering hint, the hit flash and
 * camera shake, flying coins, the fading revive offer and the sound clips. The tests reach a state
 * by taps, messages or direct calls on the car, step the frames by hand and then read the scene
 * objects. Effects that belong to a run need StartRun first. The last two tests turn this around
 * and check that a run without a window makes no sound samples and paints no pictures.
 */
#include <algorithm>
#include <cmath>

#include "ScreenFlowFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/FlyingCoins.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/RevivePnl.h"
#include "game/ui/SteeringHint.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

using TP = DataController::TopPanel;
using OM = DataController::OperateMode;
using GM = DataController::GameMode;

class Feedback : public ScreenFlow {
public:
    void SetUp() override {
        ScreenFlow::SetUp();
        Seconds(2.1f);  // past the menu controller's first banner
    }
    PlayerCar* Car() const { return PlayerManager::Instance()->GetPlayer(); }
    // True only if the hint object is active and the mode start panel is shown as well, so an
    // active hint under a hidden panel does not count.
    bool HintShown() const { return Find("SteeringHint")->activeInHierarchy() && Shown("SubModeStartPnl"); }
    float GroupAlpha(const char* panel) const { return Find(panel)->GetComponent<engine::ui::DisplayGroup>()->alpha; }
    // The FlyingCoins list also holds idle coins, and the active flag of their objects is what
    // marks a flying one. The pointers keep the order of that list and own nothing.
    std::vector<engine::GameObject*> CoinsInFlight() const {
        std::vector<engine::GameObject*> out;
        for (auto& c : Find("GamePnl")->GetComponent<FlyingCoins>()->coins)
            if (c->gameObject().activeSelf()) out.push_back(&c->gameObject());
        return out;
    }
    engine::Vec2 ScreenPos(engine::GameObject* o) const {
        return o->GetComponent<engine::ui::RectTransform>()->ScreenPosition();
    }
};

TEST_F(Feedback, SteeringHintStaysUntilTheFirstRunOfEachMode) {
    Tap("LoopDriveBtn");
    f.Frame();
    EXPECT_TRUE(HintShown());
    // The hint is marked as done by starting the run, not by finishing it, so going straight back
    // is enough to lose it.
    Tap("StartBtn");
    EXPECT_EQ(f.prefs.GetInt("LoopDriveSteeringHintDone", 0), 1);
    // Each mode has its own key, which is why the hint must still appear for the other mode
    // further down.
    EXPECT_EQ(f.prefs.GetInt("CarVsCopsSteeringHintDone", 0), 0);
    Back();
    f.Frames(40);  // the way back to the mode start panel
    ASSERT_TRUE(Shown("SubModeStartPnl"));
    EXPECT_FALSE(Find("SteeringHint")->activeInHierarchy());
    Back();
    f.Frames(5);
    Tap("CarVsCopsBtn");
    f.Frame();
    EXPECT_TRUE(HintShown()) << "the other mode has not been run yet";
}

TEST_F(Feedback, SteeringHintNamesTheChosenControlInBothLanguages) {
    struct Case {
        GM mode;
        OM style;
        bool zh;
        const char* has;
    };
    // Each fragment is the part of the text that names the control. One-hand steering differs by
    // mode (drag or wheel), while two-hand steering uses the same words in both.
    const Case cases[] = {
        {GM::CarVsCops, OM::OneHand, false, "drag"},   {GM::LoopDrive, OM::OneHand, false, "wheel"},
        {GM::CarVsCops, OM::TwoHand, false, "left or right half"},
        {GM::LoopDrive, OM::TwoHand, false, "left or right half"},
        {GM::CarVsCops, OM::OneHand, true, "拖动"},    {GM::LoopDrive, OM::OneHand, true, "方向盘"},
        {GM::LoopDrive, OM::TwoHand, true, "左半边或右半边"},
    };
    for (const Case& c : cases) {
        // HintText is static and takes its choice from these three values, so no panel has to be
        // opened to test it.
        DC::gameMode = c.mode;
        DC::operateMode = c.style;
        LanguageManager::isChineseVersion = c.zh;
        std::string text = SteeringHint::HintText();
        EXPECT_NE(text.find(c.has), std::string::npos) << text;
        // LoopDrive's car meets the wall within a second: its hint says to steer at once.
        const bool warns = text.find(c.zh ? "马上" : "at once") != std::string::npos;
        EXPECT_EQ(warns, c.mode == GM::LoopDrive) << text;
    }
    // The flag is static and the last row leaves it on Chinese, so it is set back by hand.
    LanguageManager::isChineseVersion = false;
}

TEST_F(Feedback, HitFlashesTheScreenEdgeAndShakesTheCamera) {
    StartRun();
    f.Frame();
    engine::Camera* cam = engine::Camera::Main(f.scene);
    // The resting position is read before the hit, since both the size of the shake and the return
    // to rest are measured from it.
    const engine::Vec3 rest = cam->transform().localPosition();
    ASSERT_FALSE(Find("HurtFlash")->activeSelf());
    Car()->GetHurt();
    f.Frame();
    auto* flash = Find("HurtFlash")->GetComponent<engine::ui::Image>();
    EXPECT_TRUE(engine::ui::IsShown(flash->gameObject()));
    EXPECT_GT(flash->color.a, 0.5f);
    float moved = 0;
    // The largest offset over 20 frames is taken, because in a single frame the shake may happen
    // to be close to the resting position.
    for (int i = 0; i < 20; ++i, f.Frame())
        moved = std::max(moved, glm::length(cam->transform().localPosition() - rest));
    EXPECT_GT(moved, 0.03f);
    // The upper limit is a shake of 0.1 units; the extra 1e-4 only absorbs floating-point
    // rounding.
    EXPECT_LE(moved, 0.1f + 1e-4f) << "the shake itself keeps its strength";
    // With the 21 frames already run (0.35 s at 60 frames a second) this is about 0.85 s after the
    // hit, when both effects must be over.
    Seconds(0.5f);
    EXPECT_FALSE(flash->gameObject().activeSelf());
    EXPECT_NEAR(glm::length(cam->transform().localPosition() - rest), 0, 1e-4f);
}

TEST_F(Feedback, CoinPickedUpInARunFliesFromTheCarToTheCoinText) {
    GameMessager::Instance()->GameToUI_GetCoinEvent(1);  // the menus: nothing flies
    f.Frame();
    EXPECT_TRUE(CoinsInFlight().empty());
    StartRun();
    f.Frame();
    GameMessager::Instance()->GameToUI_GetCoinEvent(1);
    // No frame has run since the message, so the coin is still at its starting point when it is
    // compared with the car below.
    auto flying = CoinsInFlight();
    ASSERT_EQ(flying.size(), 1u);
    engine::Camera* cam = engine::Camera::Main(f.scene);
    auto carPx = cam->WorldToScreenPoint(Car()->transform().position(), f.scene.screen);
    // The projection may give no point, so this stops the test before carPx is read.
    ASSERT_TRUE(carPx);
    const engine::Vec2 target = ScreenPos(Find("CoinFlyTarget"));
    EXPECT_LT(glm::length(ScreenPos(flying[0]) - engine::Vec2(carPx->x, carPx->y)), 30.0f);
    Seconds(FlyingCoins::flySeconds * 0.5f);
    const float half = glm::length(ScreenPos(flying[0]) - target);
    // At an even speed half the distance would be left by now. The limit of three quarters leaves
    // room for easing: with 400 pixels to go at the start, fewer than 300 may remain.
    EXPECT_LT(half, glm::length(engine::Vec2(carPx->x, carPx->y) - target) * 0.75f);
    GameMessager::Instance()->GameToUI_GetCoinEvent(1);  // a second coin while the first flies
    EXPECT_EQ(CoinsInFlight().size(), 2u);
    // Long enough for the second coin, which took off half a flight after the first, to land as
    // well.
    Seconds(FlyingCoins::flySeconds + 0.1f);
    EXPECT_TRUE(CoinsInFlight().empty());
}

TEST_F(Feedback, ReviveOfferFadesInOverTheExplosionAndCountsFromTheFirstFrame) {
    StartRun();
    f.Frame();
    DC::Instance()->SetGamePnlScore(80);
    // Two hits spaced 1.1 s apart, then a third below, after which the revive panel is on top one
    // frame later.
    for (int i = 0; i < 2; ++i) {
        Car()->GetHurt();
        Seconds(1.1f);
    }
    Car()->GetHurt();
    f.Frame();
    ASSERT_EQ(DC::topPanel.get(), TP::Revive);
    // The first frames: the explosion still shows through, but the offer already counts down.
    EXPECT_LT(GroupAlpha("RevivePnl"), 0.5f);
    // The panel counts as shown while still mostly transparent, so its alpha has to be checked
    // separately.
    EXPECT_TRUE(Shown("RevivePnl"));
    f.Frame();
    auto* panel = Find("RevivePnl")->GetComponent<RevivePnl>();
    EXPECT_GT(panel->timeSinceRevive, 0.0f);
    Seconds(RevivePnl::fadeInSeconds);
    // Fading has had its full time plus the frames above, and the alpha must stop at exactly 1.
    EXPECT_FLOAT_EQ(GroupAlpha("RevivePnl"), 1.0f);
}

TEST_F(Feedback, OfferRefusedWhileFadingStaysClosed) {
    StartRun();
    f.Frame();
    // The offer is raised by message, so this test needs no hits on the car.
    GameMessager::Instance()->GameToUI_TryToRevive();
    f.Frames(3);
    UIMessager::Instance()->OnRevivePnlXBtnClick();
    // Waits a whole fade after the refusal: a fade still running would lift the alpha again and
    // bring the closed offer back.
    Seconds(RevivePnl::fadeInSeconds);
    EXPECT_FALSE(Shown("RevivePnl"));
    EXPECT_EQ(GroupAlpha("RevivePnl"), 0.0f);
}

// The largest absolute sample value, so negative swings count too. A clip without samples gives 0
// and fails the loudness checks that use it.
float Peak(const engine::AudioClip& clip) {
    float peak = 0;
    for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST_F(Feedback, EverySoundIsThereAndAudible) {
    AudioController* a = AudioController::Instance();
    ASSERT_NE(a, nullptr);
    // The table points at the controller's own shared pointers and copies none, so a clip is
    // reached by dereferencing twice.
    const std::pair<const char*, const std::shared_ptr<const engine::AudioClip>*> clips[] = {
        {"music", &a->bgAudio},          {"click", &a->btnClickSoundEffect}, {"coin", &a->getCoinSoundEffect},
        {"hurt", &a->playerGetHurtClip}, {"crash", &a->policeCarCrashClip},   {"reward", &a->addCoinAfterVideo},
        {"combo start", &a->comboStart}, {"combo end", &a->comboEnd},         {"mission", &a->missionCompleted},
    };
    for (auto& [name, clip] : clips) {
        // Stops at a missing clip before the next lines dereference it.
        ASSERT_TRUE(*clip) << name;
        EXPECT_GT((*clip)->length(), 0.03f) << name;
        EXPECT_GT(Peak(**clip), 0.1f) << name;
    }
    // The siren clip is read from its own source in the scene, as it is not among the controller's
    // clips listed above.
    auto* siren = Find("SirenAudioSource")->GetComponent<engine::AudioSource>();
    ASSERT_NE(siren, nullptr);
    ASSERT_TRUE(siren->clip);
    EXPECT_TRUE(siren->loop);
    EXPECT_GT(Peak(*siren->clip), 0.1f);
}

// Headless, sounds are played (and recorded) but never made: only their lengths are read.
TEST_F(Feedback, HeadlessRunsMakeNoSamples) {
    StartRun();
    f.Frame();
    Car()->GetHurt();
    GameMessager::Instance()->GameToUI_GetCoinEvent(1);
    Seconds(3);
    // Proves that the run did play sounds; without this, the checks below would also pass on a
    // silent run.
    EXPECT_GT(f.audio->Count(engine::AudioAction::Play) + f.audio->Count(engine::AudioAction::OneShot), 1);
    AudioController* a = AudioController::Instance();
    for (const auto* clip : {&a->bgAudio, &a->btnClickSoundEffect, &a->getCoinSoundEffect, &a->playerGetHurtClip,
                             &a->policeCarCrashClip, &a->addCoinAfterVideo, &a->comboStart, &a->comboEnd,
                             &a->missionCompleted}) {
        ASSERT_TRUE(*clip);
        EXPECT_FALSE((*clip)->made()) << (*clip)->name;
    }
    // Besides the controller's clips, those sitting on sources anywhere in the scene are checked.
    // Sources without a clip are skipped, and the count shows that the loop found something.
    int sources = 0;
    for (engine::GameObject* root : f.scene.Roots())
        for (const engine::AudioSource* s : root->GetComponentsInChildren<engine::AudioSource>(true))
            if (s->clip) {
                ++sources;
                EXPECT_FALSE(s->clip->made()) << s->clip->name;
            }
    EXPECT_GT(sources, 1);
}

// Nor are pictures painted: a picture made in code is painted on its first read, and only the
// window reads them.
TEST_F(Feedback, HeadlessRunsPaintNoPictures) {
    // Collects the distinct pictures not painted so far, from the normal and override pictures of
    // images and the main textures of mesh materials. The list is searched before adding, so a
    // picture used in several places appears once.
    auto unpainted = [&] {
        std::vector<engine::PicturePtr> out;
        auto keep = [&](const engine::PicturePtr& p) {
            if (p && !p->painted() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        };
        for (engine::GameObject* root : f.scene.Roots()) {
            for (const engine::ui::Image* i : root->GetComponentsInChildren<engine::ui::Image>(true)) {
                keep(i->picture);
                keep(i->overridePicture);
            }
            for (const engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
                for (const auto& m : r->sharedMaterials)
                    if (m) keep(m->mainTexture);
        }
        return out;
    };
    // Taken before the run, so the test covers the pictures that a run could paint. The shared
    // pointers keep each picture alive even if its object goes away during the run.
    const std::vector<engine::PicturePtr> lazy = unpainted();
    // Guards against an empty list, with which the final loop would check nothing.
    EXPECT_GT(lazy.size(), 20u);
    StartRun();
    f.Frame();
    Car()->GetHurt();
    GameMessager::Instance()->GameToUI_GetCoinEvent(1);
    Seconds(3);
    for (const auto& p : lazy) EXPECT_FALSE(p->painted()) << p->name;
}

}  // namespace
}  // namespace game::testing
