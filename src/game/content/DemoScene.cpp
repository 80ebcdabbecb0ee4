/*
 * Fills a scene with a self-running showcase whose meshes and textures are generated in code.
 * BuildDemoScene calls the builders inside one Scene::Build batch; BuildCar has to come before
 * BuildCamera, which takes the car as its target. At run time the driver moves the car in OnUpdate
 * and the rig copies the car's position in OnLateUpdate, so the camera sees this frame's position.
 * The controls at the end respond to input only among themselves and don't touch the car.
 */
#include "game/content/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace game {

using namespace engine;

namespace {

constexpr float kCircleRadius = 7.0f;
constexpr float kCarSpeed = 5.0f;  // units per second
const Vec3 kCameraOffset(0, 6, -11);
constexpr float kCameraPitch = 18.0f;
constexpr float kGroundSize = 400.0f;
// Shared by the sky panorama and the fog colour; if the two differed, the far ground would show as
// a band against the sky.
const Color kHorizon(0.98f, 0.72f, 0.45f);

// Drives its object round a circle about the origin, facing along its path.
class DemoCircleDriver : public Component {
public:
    float radius = kCircleRadius;
    float speed = kCarSpeed;
    float angle = 0;  // degrees round the circle, clockwise from +z seen from above

    void OnUpdate() override {
        // Speed over radius is the turn rate in radians per second. With 5 and 7 that is about
        // 0.71, or 41 degrees per second, so a lap takes about 8.8 s. The radius must not be zero.
        angle += speed / radius * math::kRad2Deg * time().deltaTime;
        float a = angle * math::kDeg2Rad;
        transform().SetPosition({radius * std::sin(a), 0, radius * std::cos(a)});
        // The heading is the tangent, a quarter turn ahead of the position angle: at angle 0 the
        // car is at (0, 0, 7) moving towards +x, which is a yaw of 90.
        transform().SetRotation(math::Euler(0, angle + 90.0f, 0));
    }
};

// Keeps its object at the target's position after every update, like the game's camera rig.
class DemoRig : public Component {
public:
    Ref<GameObject> target;
    void OnLateUpdate() override {
        // Only the position is copied, so the camera keeps its compass direction while the car
        // turns beneath it. With an empty target the rig stays where it is.
        if (target) transform().SetPosition(target->transform().position());
    }
};

MeshPtr BuildCarMesh() {
    using Part = MeshBuilder::Part;
    // The scale applies before the translation, so it never stretches the offset `p`.
    auto at = [](Vec3 p, Vec3 s = {1, 1, 1}) { return glm::scale(glm::translate(Mat4(1.0f), p), s); };
    MeshPtr wheel = MeshBuilder::Cylinder(0.35f, 0.3f, 14);
    // A quarter turn about z brings the y axis onto x, laying the wheels' axles across the car.
    Mat4 sideways = glm::rotate(Mat4(1.0f), math::kPi * 0.5f, Vec3(0, 0, 1));
    std::vector<Part> parts = {
        {MeshBuilder::Box({1.6f, 0.5f, 3.2f}), at({0, 0.55f, 0}), Color::White()},
        {MeshBuilder::Box({1.3f, 0.45f, 1.5f}), at({0, 1.02f, -0.25f}), Color(0.75f, 0.85f, 1.0f)},
    };
    const Color tyre(0.12f, 0.12f, 0.12f);
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.05f, 1.05f}) parts.push_back({wheel, glm::translate(Mat4(1.0f), {x, 0.35f, z}) * sideways, tyre});
    return MeshBuilder::Combine(parts, "DemoCar");
}

void BuildLook(Scene& scene) {
    auto* settings = scene.GetSystem<RenderSettings>();
    // A scene that already has render settings keeps that system and has its values overwritten
    // below.
    if (!settings) settings = &scene.AddSystem<RenderSettings>();
    auto sky = std::make_shared<Material>("sunset", MaterialKind::Sky);
    sky->mainTexture = TextureBuilder::SkyPanorama(512, 256, Color(0.22f, 0.38f, 0.72f), kHorizon,
                                                   Color(0.32f, 0.28f, 0.25f), 200.0f, Color(1.0f, 0.95f, 0.8f));
    sky->SetInt(Material::kRotation, 20);
    settings->skybox = sky;
    settings->ambientLight = Color(0.42f, 0.44f, 0.5f);
    // The ground fades into the sky's horizon instead of ending at an edge.
    settings->fog = true;
    settings->fogColor = kHorizon;
    settings->fogStartDistance = 40;
    // The ground reaches 200 units from the origin, so fog that is complete at 190 hides its edge.
    // Keep this below half of kGroundSize.
    settings->fogEndDistance = 190;

    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;
}

GameObject* BuildGround(Scene& scene) {
    GameObject* ground = scene.CreateObject("Ground");
    auto mat = std::make_shared<Material>("Ground");
    mat->mainTexture = TextureBuilder::Checker(64, 64, 32, Color(0.36f, 0.62f, 0.33f), Color(0.30f, 0.52f, 0.28f));
    // 400 / 5 gives 80 repeats, so one copy of the picture covers 5 units whatever the ground's
    // size.
    mat->textureScale = {kGroundSize / 5, kGroundSize / 5};
    // Forty divisions make cells 10 units wide; with a few huge cells the fog would be blended
    // between far corners and look wrong near the car.
    ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(kGroundSize, kGroundSize, 40), mat);  // fogged per vertex
    return ground;
}

GameObject* BuildCar(Scene& scene) {
    GameObject* car = scene.CreateObject("DemoCar");
    car->AddComponent<DemoCircleDriver>();
    auto paint = std::make_shared<Material>("CarPaint");
    paint->mainTexture = TextureBuilder::Stripes(64, 64, 8, Color(0.85f, 0.15f, 0.12f), Color(0.95f, 0.95f, 0.95f), false);
    paint->EnableKeyword(Material::kEmissionKeyword);
    paint->emissionColor = Color(0.08f, 0.02f, 0.0f);
    car->AddComponent<MeshRenderer>(BuildCarMesh(), paint);

    // A number plate drawn in code on the car's back.
    GameObject* plate = scene.CreateObject("Plate", car);
    // The body is 3.2 long, so its back is at z = -1.6; the extra 0.01 keeps the plate from
    // flickering against it.
    plate->transform().SetLocalPosition({0, 0.55f, -1.61f});
    // Turns the plane's upper face from +y to -z, towards the camera side when the car drives
    // along +z.
    plate->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    auto plateMat = std::make_shared<Material>("Plate", MaterialKind::Unlit);
    plateMat->mainTexture = TextureBuilder::Number("2024", 4, Color::Black(), Color(1, 0.9f, 0.2f));
    plate->AddComponent<MeshRenderer>(MeshBuilder::Plane(0.9f, 0.3f), plateMat);

    GameObject* trail = scene.CreateObject("Trail", car);
    trail->transform().SetLocalPosition({0, 0.15f, -1.5f});
    auto* tr = trail->AddComponent<TrailRenderer>();
    // At 5 units per second, 1.6 s of trail is about 8 units long, a little over a car length and
    // a half of road behind each wheel pair.
    tr->time = 1.6f;
    tr->startWidth = 1.2f;
    tr->endWidth = 0.1f;
    tr->startColor = Color(1, 1, 1, 0.8f);
    tr->endColor = Color(1, 1, 1, 0);
    return car;
}

void BuildBurst(Scene& scene) {
    GameObject* fx = scene.CreateObject("Burst");
    fx->transform().SetPosition({0, 0.5f, 0});
    fx->transform().SetRotation(math::Euler(-90, 0, 0));  // +z up: the particles rise
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->duration = 1.5f;
    ps->looping = true;
    ps->rateOverTime = 0;
    // With no steady rate, all particles come from these 60 at the start of each 1.5 s cycle. They
    // live 1.4 s, so one burst is gone before the next begins.
    ps->bursts = {{0, 60}};
    ps->startLifetime = 1.4f;
    ps->startSpeed = 6;
    ps->startSize = 0.5f;
    ps->shapeAngle = 35;
    ps->gravityModifier = 0.6f;
    ps->startColor = Color(1.0f, 0.85f, 0.2f);
}

void BuildCamera(Scene& scene, GameObject* car) {
    GameObject* rig = scene.CreateObject("CameraRig");
    // The rig is a separate object and not a child of the car, since a child would inherit its
    // rotation.
    rig->AddComponent<DemoRig>()->target = car;
    GameObject* cam = scene.CreateObject("Main Camera", rig);
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition(kCameraOffset);
    // Over the 11 units back to the car, a pitch of 18 degrees drops the view line by about 3.6
    // from its height of 6, so it passes about 2.4 above the car's origin and the car appears
    // below the centre.
    cam->transform().SetLocalRotation(math::Euler(kCameraPitch, 0, 0));
    cam->AddComponent<Camera>()->fieldOfView = 55;
}

// A control of `size` layout units with its pivot `pos` units from its anchor point.
GameObject* Control(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    // With both anchors on one point, sizeDelta is the control's whole size and not an addition to
    // the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

ui::Text* Label(Scene& scene, GameObject* parent, std::string text, float fontSize, Color color) {
    GameObject* o = scene.CreateObject(parent->name + "Label", parent);
    o->AddComponent<ui::RectTransform>()->Stretch();
    auto* t = o->AddComponent<ui::Text>(std::move(text));
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

void BuildScreenControls(Scene& scene) {
    ui::UiSystem::Ensure(scene);
    GameObject* canvas = scene.CreateObject("DemoCanvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();

    GameObject* title = Control(scene, "DemoTitle", canvas, {0.5f, 1}, {0, -110}, {700, 140});
    auto* titleText = title->AddComponent<ui::Text>("追逐 Pursuit\n警车来了！The cops are coming!");
    titleText->fontSize = 46;
    titleText->color = Color::White();

    GameObject* button = Control(scene, "DemoClickBtn", canvas, {0.5f, 0}, {0, 260}, {420, 110});
    auto* face = button->AddComponent<ui::Image>();
    face->picture = TextureBuilder::Gradient(8, 32, Color(0.3f, 0.7f, 1.0f), Color(0.1f, 0.35f, 0.8f));
    auto* clicks = button->AddComponent<ui::Button>();
    ui::Text* caption = Label(scene, button, "点击 Clicks: 0", 44, Color::White());
    // The count is shared because the listener's captures are const and may be copied; each copy
    // then raises the same number.
    auto count = std::make_shared<int>(0);
    Ref<ui::Text> captionRef(caption);
    clicks->onClick.AddListener([count, captionRef] {
        // The prefix has to match the caption's starting text. Once the caption is gone, a click
        // neither writes nor counts.
        if (captionRef) captionRef->text = "点击 Clicks: " + std::to_string(++*count);
    });

    GameObject* slider = Control(scene, "DemoSlider", canvas, {0.5f, 0}, {0, 130}, {560, 36});
    auto* track = slider->AddComponent<ui::Image>();
    track->color = Color(0, 0, 0, 0.45f);
    GameObject* fill = scene.CreateObject("Fill", slider);
    auto* fillRect = fill->AddComponent<ui::RectTransform>();
    fillRect->Stretch();
    fill->AddComponent<ui::Image>()->color = Color(1.0f, 0.8f, 0.2f);
    // Lets a press on the filled part reach the slider's track behind it.
    fill->GetComponent<ui::Image>()->raycastTarget = false;
    GameObject* handle = Control(scene, "Handle", slider, {0, 0.5f}, {0, 0}, {50, 70});
    handle->AddComponent<ui::Image>()->color = Color::White();
    auto* s = slider->AddComponent<ui::Slider>();
    s->fillRect = fillRect;
    s->handleRect = handle->GetComponent<ui::RectTransform>();
    // Set after both rects are assigned, so the slider has its parts when it takes the starting
    // value.
    s->SetValue(0.4f);
}

}  // namespace

void BuildDemoScene(Scene& scene) {
    scene.Build([&] {
        BuildLook(scene);
        BuildGround(scene);
        GameObject* car = BuildCar(scene);
        BuildBurst(scene);
        BuildCamera(scene, car);
        BuildScreenControls(scene);
    });
}

}  // namespace game
