#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// A skin button of the simple purchase row: owned buttons are bits of "SkinBtnLockState",
// the selected one is "SelectedSkinIndex" (not the skin used in runs). The buttons are the
// children of one parent in index order, so the selected mark can be moved between siblings.
class SkinBtn : public engine::Component {
public:
    static constexpr int maxButtons = 32;  // one bit each in the stored mask

    int _clickedSkinBtnIndex = 0;
    int _clickedSkinPrice = 0;
    engine::Ref<engine::ui::Image> skinSelectedImg;
    engine::Ref<engine::ui::Image> skinLockedImg;
    engine::Ref<engine::ui::Text> skinPriceTxt;

    void OnStart() override;
    void OnSkinBtnClick();
    bool IsOwned() const;

private:
    bool HasValidIndex() const { return _clickedSkinBtnIndex >= 0 && _clickedSkinBtnIndex < maxButtons; }
    unsigned Bit() const { return 1u << static_cast<unsigned>(_clickedSkinBtnIndex); }
    void ShowState();
    void Select();
};

}  // namespace game
