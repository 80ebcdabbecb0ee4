#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

// One of the five stands of the shop's carousel. The stands follow the scroll content (200
// content units per world unit) and wrap round by five places at +-5, so that any of the 30
// skins can reach the middle; a stand past either end of the catalogue keeps its skin. The
// centred stand is raised and enlarged and decides the car on show.
class ShopScrollItem : public engine::Component {
public:
    static constexpr float scrollSpeed = 200.0f;
    static constexpr float maxRightDistance = 5.0f;
    static constexpr float maxLeftDistance = -5.0f;
    static constexpr float lengthBetweenCars = 2.0f;
    static constexpr int standCount = 5;
    static constexpr int firstSkin = 1;
    static constexpr int lastSkin = 30;

    engine::Ref<engine::ui::RectTransform> content;  // found when enabled: the object tagged "Content"
    float interLenght = 0;
    float indexOffsetX = 0;
    float currentTargetPosX = 0;
    float lastTargetPosX = 0;
    engine::Ref<engine::ui::Text> skinIndexTxt;
    int skinIndex = 0;
    int _clickedSkinBtnIndex = 0;

    void OnEnable() override;
    void OnUpdate() override;

    void FocusToIndex(int moveNum);
    void ChangeSkinAndMesh(int skinIndex);
    bool IsCentred() const;

private:
    float ContentX() const;
    void SetX(float x);
    void ShowSkin();
    // Past the right or left wrap limit, the stand jumps to the other end of the row with the
    // skin five places on, unless that skin is outside the catalogue.
    void WrapRight();
    void WrapLeft();
    void Enlarge();
};

}  // namespace game
