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

// Above the settings card, where nothing of the players' controls sits.
constexpr float kDemoRowY = 612;
const Vec2 kCountPos(-250, kDemoRowY), kCountSize(230, 70);
const Vec2 kDemoButtonSize(130, 70);
constexpr float kGoX = -55, kScoreX = 85, kCoinX = 225;
const Color kDemoButton(0.45f, 0.35f, 0.75f, 1);

// The burst sits ahead of the camera, low in the view; its drift target (5, 7.3) in the
// camera's frame is the top right corner, where the run shows its coins.
const Vec3 kCoinEffectPos(0, 0, 18);
constexpr int kCoinBurst = 24;
const Color kCoinGold(1.0f, 0.82f, 0.2f, 1);

void BuildDemoHarness(SceneContent& c, Vec2 demoBtnPos) {
    GameObject* root = c.screens.settingsContentRoot;
    GameObject* holder = c.scene.CreateObject("GameDemo", root ? root : c.screens.canvas);
    auto* demo = holder->AddComponent<GameDemo>();
    if (!root) return;

    // The controls are folded away from players; the harness listens whether or not they show.
    GameObject* controls = screens::Container(c.scene, "DemoControls", holder);
    demo->clickCountTxt = screens::Text(c.scene, "ClickCountTxt", controls, kCountPos, kCountSize, {"Click Count : 0"}, 26);
    Ref<GameDemo> ref(demo);
    auto call = [ref](void (GameDemo::*op)()) {
        return [ref, op] {
            if (ref) (ref.get()->*op)();
        };
    };
    screens::Button(c.scene, "DemoGoBtn", controls, {kGoX, kDemoRowY}, kDemoButtonSize, kDemoButton, {"GO"},
                    call(&GameDemo::OnGoBtnClick), 28);
    screens::Button(c.scene, "DemoScoreBtn", controls, {kScoreX, kDemoRowY}, kDemoButtonSize, kDemoButton,
                    {"+1 PT"}, call(&GameDemo::OnGetScoreBtnClick), 28);
    screens::Button(c.scene, "DemoCoinBtn", controls, {kCoinX, kDemoRowY}, kDemoButtonSize, kDemoButton,
                    {"+1 COIN"}, call(&GameDemo::OnGetCoinBtnClick), 28);
    controls->SetActive(false);

    Ref<GameObject> fold(controls);
    screens::Button(c.scene, "DemoBtn", root, demoBtnPos, {260, 80}, kDemoButton, {"DEMO"},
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

void BuildDevTools(SceneContent& c, Vec2 demoBtnPos) {
    BuildDemoHarness(c, demoBtnPos);
    BuildCoinEffect(c);
}

}  // namespace game
