#pragma once

namespace engine {

// The one font of the screen layer. The window draws with it and headless runs measure texts
// with it, so both must load the same face at the same atlas size.
struct ScreenFont {
    static constexpr const char* kPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr float kSize = 32.0f;  // the atlas size; texts scale from it
};

}  // namespace engine
