#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The manager object's own back-key listener; it does nothing with the key.
class Managers : public engine::SingletonBehaviour<Managers> {
public:
    void OnEnable() override;
    void OnDisable() override;
    void EscClickEvent() {}
};

}  // namespace game
