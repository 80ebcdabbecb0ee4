/*
 * Turns the movement of the scroll content into the movement of one stand, and swaps the stand's
 * skin when it wraps. OnEnable lays the stand out for a content position of 0, then FocusToIndex
 * moves stand and content together to the skin in use. From then on OnUpdate adds the content's
 * change since the last update, wraps the stand, and raises or lowers it. The stand in the middle
 * reports its skin to SkinManager and the buy button.
 */
#include "game/progression/ShopScrollItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/native/Maidian.h"
#include "game/native/Nativebridge.h"
#include "game/player/SkinManager.h"
#include "game/progression/NameIndex.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr int kFirstStandSkin = 13;   // stands 0..4 start with skins 13..17
constexpr int kCentreSkinBase = 15;   // moving the row 15 - s places centres skin s
constexpr float kRaisedY = 1.25f;
constexpr float kLoweredY = -1.0f;
constexpr float kSmallRaisedY = 0.8f;
constexpr float kLargeScale = 3.0f;
constexpr float kSmallScale = 2.0f;
constexpr float kEnlargedAtLeast = 1.1f;

// The bulkier models are shown at two thirds of the size of the others.
bool ShownSmaller(int skin) {
    switch (skin) {
        case 2: case 4: case 10: case 11: case 12: case 13: case 14: case 20: case 22: case 24: case 30:
            return true;
        default:
            return false;
    }
}
}  // namespace

void ShopScrollItem::OnEnable() {
    engine::GameObject* found = scene().FindWithTag("Content");
    content = found ? found->GetComponent<engine::ui::RectTransform>() : nullptr;
    // Content x 0 is the slot of skin 15 (6000 - 400 * 15), which matches stand 2 starting in the
    // middle with skin 15.
    if (content) content->transform().SetLocalPosition({0, 0, 0});

    _clickedSkinBtnIndex = IndexFromName(gameObject().name);
    // Five stands 2 apart make a row 10 long, so a wrap by this length lands in the place left
    // free at the other end.
    interLenght = standCount * lengthBetweenCars;
    // Stands 0 to 4 start at x -4, -2, 0, 2 and 4.
    indexOffsetX = static_cast<float>(_clickedSkinBtnIndex - 2) * lengthBetweenCars;
    skinIndex = _clickedSkinBtnIndex + kFirstStandSkin;
    ShowSkin();
    currentTargetPosX = lastTargetPosX = ContentX() / scrollSpeed;
    transform().SetLocalPosition({indexOffsetX, 0, 0});
    // For skin 1 the row moves 14 places right. Stand 3 starts at x 2 with skin 16, wraps at steps
    // 2, 7 and 12 to skins 11, 6 and 1, and ends at x 0.
    FocusToIndex(kCentreSkinBase - prefs().GetInt("UsingSkinIndex", 1));
}

void ShopScrollItem::OnUpdate() {
    if (DataController::topPanel != DataController::TopPanel::ShopPnl) return;
    currentTargetPosX = ContentX() / scrollSpeed;
    // Only the change is added, so the jump made by an earlier wrap is kept. A content move of 100
    // shifts the stand by 0.5.
    SetX(transform().localPosition().x + (currentTargetPosX - lastTargetPosX));
    WrapRight();
    WrapLeft();
    lastTargetPosX = currentTargetPosX;

    if (IsCentred()) {
        Enlarge();
    } else {
        engine::Vec3 p = transform().localPosition();
        transform().SetLocalPosition({p.x, kLoweredY, p.z});
        transform().SetLocalScale({1, 1, 1});
    }
}

bool ShopScrollItem::IsCentred() const {
    // The range is 2 wide, like the spacing, and open at one end, so two neighbours exactly at -1
    // and 1 are not both centred.
    const float x = transform().localPosition().x;
    // Skin 1 stays in the middle when the row is pulled past its left end.
    return (x > -1 && x <= 1) || (skinIndex == firstSkin && x > -1);
}

void ShopScrollItem::Enlarge() {
    engine::Transform& t = transform();
    const bool enlarged = t.localScale().x >= kEnlargedAtLeast && t.position().y == kRaisedY;
    if (enlarged) return;
    const bool smaller = ShownSmaller(skinIndex);
    const float scale = smaller ? kSmallScale : kLargeScale;
    engine::Vec3 p = t.localPosition();
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalPosition({p.x, smaller ? kSmallRaisedY : kRaisedY, p.z});
    // ScrollFixed::ShowR reads this index to choose the slot it glides to, so the row settles on
    // the stand enlarged last.
    if (SkinManager* skins = SkinManager::Instance()) skins->currentDisplayingCarIndex = skinIndex;
    if (UIManager* ui = UIManager::Instance()) ui->UpdateBuyOrChooseItBtn(skinIndex);
}

// A positive moveNum runs the first loop and a negative one the second; 0 runs neither. The stand
// moves one place at a time because a wrap call shifts it by one row length at most, so a single
// long move could leave it outside the limits.
void ShopScrollItem::FocusToIndex(int moveNum) {
    if (skinIndex == Maidian::CarNo())
        if (UIManager* ui = UIManager::Instance()) ui->SetChooseItLabel(true);
    for (int i = 0; i < moveNum; ++i) {
        SetX(transform().localPosition().x + lengthBetweenCars);
        WrapRight();
    }
    for (int i = 0; i < -moveNum; ++i) {
        SetX(transform().localPosition().x - lengthBetweenCars);
        WrapLeft();
    }
    ShowSkin();
    // For skin 1, 14 * 200 * 2 = 5600, the same slot ScrollFixed computes as 6000 - 400 * 1.
    if (content) content->transform().SetLocalPosition({static_cast<float>(moveNum) * scrollSpeed * lengthBetweenCars, 0, 0});
    // The stand has already been moved, so the new content position becomes the baseline;
    // otherwise the next update would add the whole move again.
    currentTargetPosX = lastTargetPosX = ContentX() / scrollSpeed;
}

void ShopScrollItem::WrapRight() {
    const float x = transform().localPosition().x;
    // At x 5.2 with skin 8 the stand goes to -4.8 with skin 3. With skin 3 it would need skin -2,
    // so it stays where it is, past the limit.
    if (x > maxRightDistance && skinIndex - standCount >= firstSkin) {
        SetX(x - interLenght);
        skinIndex -= standCount;
        ShowSkin();
    }
}

void ShopScrollItem::WrapLeft() {
    const float x = transform().localPosition().x;
    if (x < maxLeftDistance && skinIndex + standCount <= lastSkin) {
        SetX(x + interLenght);
        skinIndex += standCount;
        ShowSkin();
    }
}

void ShopScrollItem::ShowSkin() {
    if (skinIndexTxt) skinIndexTxt->text = std::to_string(skinIndex);
    ChangeSkinAndMesh(skinIndex);
}

void ShopScrollItem::ChangeSkinAndMesh(int skin) {
    const SkinManager* skins = SkinManager::Instance();
    const auto& children = gameObject().children();
    // An invalid skin leaves the mesh and texture of the previous one in place.
    if (!skins || children.empty() || !skins->IsValidSkin(skin)) return;
    auto* renderer = children.front()->GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (engine::MeshPtr mesh = skins->MeshOfSkin(skin)) renderer->mesh = mesh;
    if (engine::Material* mat = renderer->material()) mat->mainTexture = skins->TextureOfSkin(skin);
}

float ShopScrollItem::ContentX() const { return content ? content->transform().localPosition().x : 0.0f; }

void ShopScrollItem::SetX(float x) {
    engine::Vec3 p = transform().localPosition();
    transform().SetLocalPosition({x, p.y, p.z});
}

}  // namespace game
