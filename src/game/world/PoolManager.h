#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/world/Pool.h"

namespace game {

// Makes every recurring object of a run (enemies and coins) once, at its first frame, and hands
// them out by tag. A spawn only activates an idle copy; copies go back by being deactivated.
class PoolManager : public engine::SingletonBehaviour<PoolManager> {
public:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;

    std::vector<Pool> pools;
    // Every copy of each pool, active or not, in hand-out order.
    std::map<std::string, Queue, std::less<>> poolDictionary;

    void OnStart() override;
    void BuildPools();

    // Activates the first idle copy found by turning the queue, then places it. Null when the
    // tag has no pool (with a warning) or every copy is in use.
    engine::GameObject* SpawnFromPool(const std::string& tag, engine::Vec3 position, engine::Quat rotation);

    // The queue of a tag, or null; its length is the pool's size.
    const Queue* QueueOf(std::string_view tag) const;
    int PoolSize(std::string_view tag) const;
    int ActiveCount(std::string_view tag) const;
    // Calls fn(GameObject&) for every copy of the tag's pool that is out on the field.
    template <class Fn>
    void ForEachActive(std::string_view tag, Fn&& fn) const {
        if (const Queue* queue = QueueOf(tag))
            for (const auto& copy : *queue)
                if (copy && copy->activeSelf()) fn(*copy.get());
    }

private:
    bool built_ = false;
};

}  // namespace game
