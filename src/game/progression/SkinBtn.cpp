/*
 * Runs one button of the purchase row, with ownership, selection and coins all held in the
 * preference store. OnStart takes the index from the object's name, and the price, the ownership
 * bit and the selection depend on it. A click selects an owned skin, or buys and then selects one
 * the coins can pay for. Select also clears the mark on the sibling chosen before.
 */
#include "game/progression/SkinBtn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/UIMessager.h"
#include "game/progression/NameIndex.h"

namespace game {

namespace {
void SetShown(engine::ui::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}
}  // namespace

void SkinBtn::OnStart() {
    _clickedSkinBtnIndex = IndexFromName(gameObject().name);
    if (!HasValidIndex()) {
        // Only 32 buttons have a price and a bit of the stored mask; this one stays locked.
        engine::Log::Warning("No skin button " + std::to_string(_clickedSkinBtnIndex));
        _clickedSkinPrice = 0;
    } else if (const DataController* data = DataController::Instance()) {
        _clickedSkinPrice = data->skinPriceArray[static_cast<std::size_t>(_clickedSkinBtnIndex)];
    }
    if (skinPriceTxt) skinPriceTxt->text = std::to_string(_clickedSkinPrice);
    ShowState();
}

bool SkinBtn::IsOwned() const {
    if (!HasValidIndex()) return false;
    // The default of 1 sets bit 0, so button 0 is owned before anything is bought. A mask of 5
    // means buttons 0 and 2.
    return (static_cast<unsigned>(prefs().GetInt("SkinBtnLockState", 1)) & Bit()) != 0;
}

void SkinBtn::ShowState() {
    const bool owned = IsOwned();
    SetShown(skinLockedImg, !owned);
    SetShown(skinSelectedImg, owned && prefs().GetInt("SelectedSkinIndex", 0) == _clickedSkinBtnIndex);
}

void SkinBtn::OnSkinBtnClick() {
    if (!HasValidIndex()) return;
    if (IsOwned()) {
        Select();
        return;
    }
    const int coins = prefs().GetInt("CoinsNum", 0);
    // Coins equal to the price are enough; with fewer, the click changes nothing.
    if (coins < _clickedSkinPrice) return;
    // The reduced balance is stored before CostCoin is called, so a reader of the store at that
    // point gets the new amount.
    prefs().SetInt("CoinsNum", coins - _clickedSkinPrice);
    if (UIMessager* hub = UIMessager::Instance()) hub->CostCoin();
    // Adds this bit and keeps the others: buying button 3 with mask 1 gives 9.
    const unsigned mask = static_cast<unsigned>(prefs().GetInt("SkinBtnLockState", 1)) | Bit();
    prefs().SetInt("SkinBtnLockState", static_cast<int>(mask));
    Select();
    ShowState();
}

void SkinBtn::Select() {
    // Read before the store is overwritten, as it is the only record of which sibling has the
    // mark. The old mark is cleared before the new one is set, so selecting the same button again
    // leaves it marked.
    const int previous = prefs().GetInt("SelectedSkinIndex", 0);
    if (engine::GameObject* parent = gameObject().parent()) {
        const auto& siblings = parent->children();
        if (previous >= 0 && previous < static_cast<int>(siblings.size()))
            if (auto* other = siblings[static_cast<std::size_t>(previous)]->GetComponent<SkinBtn>())
                SetShown(other->skinSelectedImg, false);
    }
    prefs().SetInt("SelectedSkinIndex", _clickedSkinBtnIndex);
    SetShown(skinSelectedImg, true);
}

}  // namespace game
