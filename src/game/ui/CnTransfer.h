#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Picture.h"

namespace engine::ui {
class Image;
class Text;
}

namespace game {

// Swaps a text or picture for its Chinese variant on a Chinese device, at its first frame.
class CnTransfer : public engine::Component {
public:
    engine::Ref<engine::ui::Text> languageText;
    engine::Ref<engine::ui::Image> languageImage;
    std::string cnString;
    int fontSize = 60;
    engine::PicturePtr cnSprite;
    bool setNativeSize = false;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
