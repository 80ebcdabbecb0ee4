#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/RenderWorld.h"

namespace engine {

// Base of the components the render world keeps (`T` is the component's own class): it joins
// the scene's RenderWorld when enabled and leaves it when disabled or destroyed. A class that
// overrides OnEnable or OnDisable calls these first.
template <class T>
class RenderComponent : public Component {
public:
    void OnEnable() override { RenderWorld::Ensure(scene()).Join(static_cast<T&>(*this), order_); }
    void OnDisable() override {
        if (RenderWorld* world = RenderWorld::Of(scene())) world->template Leave<T>(order_);
    }

private:
    std::uint64_t order_ = 0;  // when it first joined; 0 before
};

}  // namespace engine
