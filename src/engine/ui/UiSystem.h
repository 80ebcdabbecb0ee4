#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
class Scene;
}

namespace engine::ui {

class Canvas;
class Image;
class Text;

// One object of a canvas tree as the renderer and the hit test see it.
struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;   // null for an object without one (it passes its parent's place on)
    const Canvas* canvas = nullptr;
    RectTransform::Layout layout;    // own coordinates -> canvas units; layout.scale = pixels per unit
    std::array<Vec2, 4> corners{};   // screen pixels: bottom-left, top-left, top-right, bottom-right
    Rect screenRect;                 // bounding box of the corners
    GroupState group;                // every display group from the top down to this object
    Image* image = nullptr;          // enabled components of this object, or null
    Text* text = nullptr;
    int depth = 0;                   // 0 for the canvas object
};

// The screen layer's per-scene service: it knows the canvases and dispatches the primary pointer
// right after the frame's input snapshot, before any component's per-frame hook.
//
// A press goes to the topmost raycast-target graphic under the pointer (draw order: canvases by
// sort order, then depth first, parents below children, later siblings on top) inside an active
// object whose display groups have alpha > 0 and are interactable and block input. Down and up go
// to the nearest PointerListener object at or above it, a click to the nearest ClickListener
// object when the release is over the same one, drags to the nearest DragListener object.
class UiSystem final : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    // The scene's UI system, added on first use (canvases call it when enabled). Scene set-up
    // should use this rather than AddSystem, which refuses a second one.
    static UiSystem& Ensure(Scene& scene);

    float dragThreshold = 10;  // pixels the pointer moves before a drag begins

    void OnInput() override;

    // The object of the topmost graphic a press at this pixel would hit, or null.
    GameObject* Raycast(Vec2 px) const;
    // Every active object of every enabled canvas, in draw order. Subtrees whose alpha is 0 are
    // left out unless includeHidden.
    void ForEachElement(const std::function<void(const UiElement&)>& fn, bool includeHidden = false) const;
    std::vector<UiElement> DrawList() const;
    // Object name and text of every enabled text that is shown, in draw order.
    std::vector<std::pair<std::string, std::string>> VisibleTexts() const;
    struct GroupInfo {
        GameObject* object;
        bool shown;
    };
    // Every display group on the canvases' trees, active or not, with whether it is shown.
    std::vector<GroupInfo> DisplayGroups() const;
    // Every control (button, toggle, slider, scroll area) a tap can reach, in draw order: shown,
    // interactable, and a press at the centre of its rectangle goes to it or to a part of it.
    std::vector<UiElement> TappableControls() const;

    GameObject* PressedObject() const { return press_.hit.get(); }
    bool IsDragging() const { return press_.dragging; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Every enabled text and image active in the hierarchy, on a canvas or not, in the order
    // they were enabled (the renderer reads a frame's texts and scene covers from them).
    const std::vector<Text*>& texts() const { return texts_; }
    const std::vector<Image*>& images() const { return images_; }
    void Register(Text* text) { texts_.push_back(text); }
    void Unregister(Text* text) { std::erase(texts_, text); }
    void Register(Image* image) { images_.push_back(image); }
    void Unregister(Image* image) { std::erase(images_, image); }

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        Ref<GameObject> hit, down, click, drag;
    };
    template <class Fn>
    void Walk(Fn&& fn, bool includeHidden, bool forInput) const;
    std::vector<Canvas*> SortedCanvases() const;
    PointerEvent MakeEvent(Vec2 pos) const;
    void PointerPressed(Vec2 pos);
    void PointerMoved(Vec2 pos);
    void PointerReleased(Vec2 pos);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Text*> texts_;
    std::vector<Image*> images_;
    Press press_;
};

// Active in the hierarchy and every display group above it with alpha > 0.
bool IsShown(const GameObject& object);
// The control's rectangle in screen pixels (origin bottom-left); for an object without a
// RectTransform, the rectangle it sits in.
Rect ScreenRectOf(const GameObject& object);

}  // namespace engine::ui
