/*
 * Adds two objects to a snapshot, the boxes of the tappable controls and those of the shown texts,
 * both keyed by object name. Add takes the elements from the scene's UiSystem, lays each text out
 * again with its own TextMetrics, and passes each rectangle through one flip from a bottom-left to
 * a top-left origin. The metrics are kept from one snapshot to the next.
 */
#include "app/ScreenGeometry.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
// The upper edge, y + height, becomes the smaller number: on a screen 600 high, x 10, y 20, width
// 100, height 50 gives [10, 530, 110, 580].
nlohmann::ordered_json TopLeftBox(const engine::ui::Rect& r, float screenHeight) {
    return {r.x, screenHeight - (r.y + r.height), r.x + r.width, screenHeight - r.y};
}
}  // namespace

ScreenGeometry::ScreenGeometry() = default;
ScreenGeometry::~ScreenGeometry() = default;

void ScreenGeometry::Add(engine::Scene& scene, nlohmann::ordered_json& s) {
    const auto& ui = engine::ui::UiSystem::Ensure(scene);
    const float h = static_cast<float>(scene.screen.height);
    nlohmann::ordered_json controls = nlohmann::ordered_json::object();
    for (const engine::ui::UiElement& e : ui.TappableControls())
        if (!controls.contains(e.object->name)) controls[e.object->name] = TopLeftBox(e.screenRect, h);

    if (!metrics_) metrics_ = std::make_unique<engine::TextMetrics>();
    nlohmann::ordered_json boxes = nlohmann::ordered_json::object();
    const std::vector<engine::ui::UiElement> elements = ui.DrawList();
    // A first pass names the texts to the metrics before the second pass measures any of them.
    for (const engine::ui::UiElement& e : elements)
        if (e.text) metrics_->Want(e.text->text);
    for (const engine::ui::UiElement& e : elements) {
        if (!e.text || e.text->text.empty() || boxes.contains(e.object->name)) continue;
        auto lines = engine::ui::LayOutText(*e.text, e.screenRect,
                                            engine::ui::TextPixelsPerUnit(e.layout.toCanvas, e.layout.scale),
                                            [this](std::string_view line, float size, float wrap) {
                                                return metrics_->Measure(line, size, wrap);
                                            });
        boxes[e.object->name] = {{"box", TopLeftBox(e.screenRect, h)},
                                 {"ink", TopLeftBox(engine::ui::LinesBounds(lines), h)}};
    }
    s["controls"] = std::move(controls);
    s["textBoxes"] = std::move(boxes);
}

}  // namespace app
