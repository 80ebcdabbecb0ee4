#pragma once
#include <string_view>

#include "engine/core/MathTypes.h"

namespace engine {

// Immediate-mode text for overlays such as the frame-rate readout. Components call Draw from
// their OnOverlay hook; the renderer collects the calls while it dispatches the overlay. With
// no renderer (headless runs) Draw does nothing.
class OverlayLabel {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // screen pixels from the top-left corner
    };

    // The text's top-left corner sits at the rect's; lines wrap at the rect's width.
    static void Draw(const Rect& rect, std::string_view text, float fontSize = 14, Color color = Color::White());

    // The receiving end, installed by the renderer for the length of one overlay pass.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void DrawLabel(const Rect& rect, std::string_view text, float fontSize, Color color) = 0;
    };
    // Installs `sink` for the scope of the object, restoring the previous one after.
    class SinkScope {
    public:
        explicit SinkScope(Sink* sink);
        ~SinkScope();
        SinkScope(const SinkScope&) = delete;
        SinkScope& operator=(const SinkScope&) = delete;

    private:
        Sink* previous_;
    };
};

}  // namespace engine
