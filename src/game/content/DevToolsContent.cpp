#include "game/content/DevToolsContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/devtools/GameDemo.h"
#include "game/ui/CoinCollectingEffect.h"

namespace game {

using namespace engine;

namespace {

const Vec2 kCountSize(230, 60);
constexpr float kCountX = -228;
const Vec2 kDemoButtonSize(130, 60);
constexpr float kGoX = -32, kScoreX = 104, kCoinX = 240;
const Color kDemoButton(0.45f, 0.35f, 0.75f, 1);

// The burst sits ahead of the camera, low in the view; its drift target (5, 7.3) in the
// camera's frame is the top right corner, where the run shows its coins (15 ahead the view is
// about 10 units across a portrait screen).
const Vec3 kCoinEffectPos(0, 0, 15);
constexpr int kCoinBurst = 24;
const Color kCoinGold(1.0f, 0.82f, 0.2f, 1);

void BuildDemoHarness(SceneContent& c, GameObject* devSection, Vec2 demoBtnPos, float rowY) {
    // The harness itself stays out of the developer section: it is always on, since its pause
    // handlers are what pauses a run, and it listens whether or not its controls show.
    GameObject* root = c.screens.settingsContentRoot;
    GameObject* holder = c.scene.CreateObject("GameDemo", root ? root : c.screens.canvas);
    auto* demo = holder->AddComponent<GameDemo>();
    if (!devSection) return;

    GameObject* controls = screens::Container(c.scene, "DemoControls", devSection);
    // The count is the harness's own readout, in the harness's words whatever the language.
    demo->clickCountTxt =
        screens::Text(c.scene, "ClickCountTxt", controls, {kCountX, rowY}, kCountSize, {"Click Count : 0"}, 26);
    Ref<GameDemo> ref(demo);
    auto call = [ref](void (GameDemo::*op)()) {
        return [ref, op] {
            if (ref) (ref.get()->*op)();
        };
    };
    screens::Button(c.scene, "DemoGoBtn", controls, {kGoX, rowY}, kDemoButtonSize, kDemoButton, {"GO", "点击"},
                    call(&GameDemo::OnGoBtnClick), 28);
    screens::Button(c.scene, "DemoScoreBtn", controls, {kScoreX, rowY}, kDemoButtonSize, kDemoButton,
                    {"+1 PT", "+1 分"}, call(&GameDemo::OnGetScoreBtnClick), 28);
    screens::Button(c.scene, "DemoCoinBtn", controls, {kCoinX, rowY}, kDemoButtonSize, kDemoButton,
                    {"+1 COIN", "+1 金币"}, call(&GameDemo::OnGetCoinBtnClick), 28);
    controls->SetActive(false);

    Ref<GameObject> fold(controls);
    screens::Button(c.scene, "DemoBtn", devSection, demoBtnPos, {260, 64}, kDemoButton, {"DEMO", "演示"},
                    [fold] {
                        if (fold) fold->SetActive(!fold->activeSelf());
                    },
                    30);
}

void BuildCoinEffect(SceneContent& c) {
    GameObject* parent = c.world.mainCamera;
    if (!parent) return;
    GameObject* o = c.scene.CreateObject("CoinCollectingEffect", parent);
    o->transform().SetLocalPosition(kCoinEffectPos);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.1f;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleSystem::Burst{0, kCoinBurst}};
    ps->maxParticles = kCoinBurst;
    ps->startSpeed = 3;
    ps->startSize = 0.6f;
    ps->startColor = kCoinGold;
    ps->shapeAngle = 180;
    ps->fadeOut = false;
    ps->simulationSpace = SimulationSpace::Local;
    o->AddComponent<CoinCollectingEffect>();
}

}  // namespace

void BuildDevTools(SceneContent& c, GameObject* devSection, Vec2 demoBtnPos, float demoRowY) {
    BuildDemoHarness(c, devSection, demoBtnPos, demoRowY);
    BuildCoinEffect(c);
}

}  // namespace game
