/*
 * Reads scale and size afresh from the scene's screen, and joins or leaves the UiSystem as the
 * canvas is enabled or disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
unsigned nextSequence = 0;
}

float Canvas::scale() const { return RectTransform::ScreenLayout(scene().screen).scale; }

Vec2 Canvas::size() const { return RectTransform::ScreenLayout(scene().screen).rect.size(); }

void Canvas::OnCreate() { sequence_ = ++nextSequence; }

void Canvas::OnEnable() { UiSystem::Ensure(scene()).Register(this); }

void Canvas::OnDisable() {
    // Looks the system up without Ensure, so leaving does not create one.
    if (auto* ui = scene().GetSystem<UiSystem>()) ui->Unregister(this);
}

}  // namespace engine::ui
