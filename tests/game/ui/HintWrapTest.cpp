#include <gtest/gtest.h>

#include <string>

#include "../../engine/ui/TextLayoutChecks.h"
#include "game/core/DataController.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/SteeringHint.h"

namespace game {
namespace {

using engine::ui::test::ExpectCleanlyWrapped;
using engine::ui::test::FontOf;

// The game's own wrapped texts, every mode, style and language, at the hint card's width on the
// widest and the narrowest screens.
TEST(TextLayout, TheSteeringHintsWrapCleanlyInBothLanguages) {
    using DC = DataController;
    const auto font = FontOf(36);
    for (bool chinese : {false, true})
        for (auto mode : {DC::GameMode::CarVsCops, DC::GameMode::LoopDrive})
            for (auto style : {DC::OperateMode::OneHand, DC::OperateMode::TwoHand}) {
                LanguageManager::isChineseVersion = chinese;
                DC::gameMode = mode;
                DC::operateMode = style;
                const std::string hint = SteeringHint::HintText();
                for (float width : {420.0f, 520.0f, 650.0f}) {
                    const std::size_t cut = hint.find('\n');
                    ExpectCleanlyWrapped(hint.substr(0, cut), width, font);
                    if (cut != std::string::npos) ExpectCleanlyWrapped(hint.substr(cut + 1), width, font);
                }
            }
    LanguageManager::isChineseVersion = false;
}

}  // namespace
}  // namespace game
