#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticRegistry.h"

namespace engine {

// Base of the game's managers: the first object of class T to be created registers as
// T::Instance(). A later object keeps running but never takes the slot while the first lives;
// once that one is destroyed, the next object created takes it. Subclasses that override
// OnCreate call SingletonBehaviour<T>::OnCreate() first.
template <class T>
class SingletonBehaviour : public Component {
public:
    static T* Instance() { return instance_.get().get(); }
    void OnCreate() override {
        if (!Instance()) instance_ = Ref<T>(static_cast<T*>(this));
    }

private:
    static inline Static<Ref<T>> instance_{};
};

}  // namespace engine
