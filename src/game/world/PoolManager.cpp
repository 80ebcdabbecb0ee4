/*
 * Builds the idle copies of each pool once, then serves spawns by turning the tag's queue. A queue
 * keeps its copies while they are in use, so the active flag alone tells whether one is free.
 */
#include "game/world/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

void PoolManager::OnStart() { BuildPools(); }

void PoolManager::BuildPools() {
    // A second build would drop the queues and instantiate every copy again.
    if (built_) return;
    built_ = true;
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        Queue queue;
        // An empty prefab still leaves its tag with an empty queue, so a spawn returns null
        // without the warning.
        for (int i = 0; i < pool.size && pool.prefab; ++i) {
            engine::GameObject* copy = scene().Instantiate(pool.prefab);
            copy->SetActive(false);
            queue.emplace_back(copy);
        }
        poolDictionary[pool.tag] = std::move(queue);
    }
}

engine::GameObject* PoolManager::SpawnFromPool(const std::string& tag, engine::Vec3 position, engine::Quat rotation) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::Log::Warning("Pool with tag " + tag + " doesn't exist! ");
        return nullptr;
    }
    Queue& queue = it->second;
    engine::GameObject* found = nullptr;
    // At most one full turn. The head goes to the back before it is tested: with A and B busy and
    // C idle, the queue ends as A, B, C and the next search starts at A.
    for (std::size_t n = queue.size(); n > 0 && !found; --n) {
        engine::Ref<engine::GameObject> head = queue.front();
        queue.pop_front();
        queue.push_back(head);
        if (head && !head->activeSelf()) found = head.get();
    }
    if (!found) return nullptr;
    // Its enable hooks (an enemy's reset) run here, before it is moved.
    found->SetActive(true);
    found->transform().SetPositionAndRotation(position, rotation);
    return found;
}

const PoolManager::Queue* PoolManager::QueueOf(std::string_view tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? nullptr : &it->second;
}

int PoolManager::PoolSize(std::string_view tag) const {
    const Queue* q = QueueOf(tag);
    return q ? static_cast<int>(q->size()) : 0;
}

int PoolManager::ActiveCount(std::string_view tag) const {
    int n = 0;
    ForEachActive(tag, [&n](const engine::GameObject&) { ++n; });
    return n;
}

}  // namespace game
