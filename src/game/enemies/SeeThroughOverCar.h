#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

// Turns its object see-through while, as the main camera shows it, it lies over the player car,
// shadow and all, so that something flying over the car (the helicopter) never hides it. Its
// opaque materials are blended only while it is faded, since blending is dearer to draw.
class SeeThroughOverCar : public engine::Component {
public:
    float seeThroughAlpha = 0.3f;
    float fadeSpeed = 4;  // alpha per second, either way

    float Alpha() const { return alpha_; }
    // True when the screen rectangles of what it and the car draw overlap.
    bool CoversCar() const;

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Part {
        engine::MaterialPtr material;
        float alpha;
        bool transparent;
    };
    std::vector<Part> parts_;
    float alpha_ = 1;

    void Apply();
};

}  // namespace game
