/*
 * Keeps two layouts for a set of rectangles and switches between them. Place records both
 * positions and sizes and applies the current layout at once; SetUnfolded stores the flag first,
 * because Apply reads it for each record.
 */
#include "game/ui/SettingPnlDevFold.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void SettingPnlDevFold::Place(engine::ui::RectTransform* rect, engine::Vec2 foldedPos, engine::Vec2 unfoldedPos) {
    if (!rect) return;
    Place(rect, foldedPos, rect->sizeDelta, unfoldedPos, rect->sizeDelta);
}

void SettingPnlDevFold::Place(engine::ui::RectTransform* rect, engine::Vec2 foldedPos, engine::Vec2 foldedSize,
                              engine::Vec2 unfoldedPos, engine::Vec2 unfoldedSize) {
    if (!rect) return;
    places.push_back({rect, foldedPos, foldedSize, unfoldedPos, unfoldedSize});
    Apply(places.back());
}

void SettingPnlDevFold::SetUnfolded(bool on) {
    unfolded_ = on;
    if (devSection) devSection->SetActive(on);
    for (const Placement& p : places) Apply(p);
}

void SettingPnlDevFold::Apply(const Placement& p) const {
    // A record stays in the list even when its rectangle reads as null, so this is tested on each
    // pass.
    if (!p.rect) return;
    p.rect->SetAnchoredPosition(unfolded_ ? p.unfoldedPos : p.foldedPos);
    p.rect->sizeDelta = unfolded_ ? p.unfoldedSize : p.foldedSize;
}

}  // namespace game
