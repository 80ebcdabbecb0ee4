#include "game/content/ShopContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/Screens.h"
#include "game/player/SkinManager.h"
#include "game/progression/ShopScrollItem.h"
#include "game/ui/UIManager.h"

namespace game {

using namespace engine;

namespace {
// Only the shop's camera draws the studio, and it draws nothing else, so the studio can share
// the world's origin with the road.
constexpr int kShopLayer = 8;
const Vec3 kCameraPos(0, 4.5f, -17);
const Vec3 kCameraLooksAt(0, 0.3f, 0);
constexpr float kCameraFov = 32;
// The stands enlarge the centred car up to three times; the cars are kept a little smaller so
// that the enlarged one stays clear of its neighbours.
constexpr float kCarScale = 0.8f;
// The cars face the camera, turned a little to show a side.
constexpr float kCarYaw = 205;
constexpr float kPedestalRadius = 0.6f;
constexpr float kPedestalHeight = 0.12f;
const Color kPedestal(0.16f, 0.18f, 0.24f, 1);
const Color kPedestalGlow(0.10f, 0.22f, 0.45f, 1);
}  // namespace

void BuildShop(SceneContent& c) {
    Scene& s = c.scene;
    GameObject* studio = s.CreateObject("CarShopCamera");

    GameObject* lens = s.CreateObject("ShopCameraLens", studio);
    lens->transform().SetLocalPosition(kCameraPos);
    lens->transform().LookAt(kCameraLooksAt);
    auto* camera = lens->AddComponent<Camera>();
    camera->fieldOfView = kCameraFov;
    camera->clearFlags = CameraClear::DepthOnly;  // over the shop's backdrop
    camera->cullingMask = 1u << kShopLayer;
    camera->canvasOrder = screens::kShopCameraCanvasOrder;
    if (c.world.mainCamera)
        if (auto* main = c.world.mainCamera->GetComponent<Camera>()) main->cullingMask &= ~(1u << kShopLayer);

    // One mesh and material for every pedestal; the cars' meshes and textures are the skin
    // catalogue's, lent when a stand shows a skin.
    MeshPtr pedestal = MeshBuilder::Cylinder(kPedestalRadius, kPedestalHeight, 40);
    auto pedestalPaint = std::make_shared<Material>("ShopPedestal");
    pedestalPaint->color = kPedestal;
    pedestalPaint->emissionColor = kPedestalGlow;
    pedestalPaint->EnableKeyword("_EMISSION");
    SkinManager* skins = c.player.skinManager;
    GameObject* row = s.CreateObject("ShopStands", studio);
    for (int i = 0; i < ShopScrollItem::standCount; ++i) {
        GameObject* stand = s.CreateObject("ShopScrollItem (" + std::to_string(i) + ")", row);
        GameObject* car = s.CreateObject("Car", stand);  // the first child carries the car
        car->transform().SetLocalRotation(math::Euler(0, kCarYaw, 0));
        car->transform().SetLocalScale({kCarScale, kCarScale, kCarScale});
        auto paint = std::make_shared<Material>("ShopCarPaint");
        if (skins) paint->mainTexture = skins->TextureOfSkin(1);
        car->AddComponent<MeshRenderer>(skins ? skins->MeshOfSkin(1) : nullptr, paint)->layer = kShopLayer;
        GameObject* base = s.CreateObject("Pedestal", stand);
        base->transform().SetLocalPosition({0, -kPedestalHeight / 2, 0});
        base->AddComponent<MeshRenderer>(pedestal, pedestalPaint)->layer = kShopLayer;
        stand->AddComponent<ShopScrollItem>();
    }
    // Off until the shop opens; the stands then focus on the skin in use.
    studio->SetActive(false);
    if (UIManager* ui = c.managers ? c.managers->GetComponent<UIManager>() : nullptr) ui->carShopCamera = studio;
}

}  // namespace game
