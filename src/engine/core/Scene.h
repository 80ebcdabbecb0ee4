#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Misuse.h"
#include "engine/core/Random.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore;

// Owns every object of the running game and runs the frame:
//   RunFrame: input snapshot and the systems' input phase (pointer dispatch); first-frame hooks; physics steps (each: physics hooks, then the
//   systems' step with its contact callbacks); per-frame hooks; due routines and delayed calls;
//   animations; after-update hooks.
//   DispatchOverlay: immediate-mode drawing hooks (the renderer calls it between the two).
//   EndFrame: due destructions, the systems' end of frame, the preference commit, end-of-frame
//   listeners (snapshots), then the memory of destroyed objects is freed.
// One scene exists at a time; its teardown resets every registered static.
class Scene {
public:
    explicit Scene(std::uint64_t seed = 0);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* Current();

    Time time;
    Input input;
    Random random;
    // What only shows (particles) draws from a stream of its own, so a look that spends more or
    // fewer numbers never changes how a run plays out.
    Random effectsRandom;
    Screen screen;
    Application app;
    LocalClock clock;
    Scheduler& scheduler() { return scheduler_; }

    PrefStore& prefs() const { return *prefs_; }
    void SetPrefs(PrefStore* store);  // not owned; null returns to a private in-memory store

    // --- objects -------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vec3& position, const Quat& rotation, GameObject* parent = nullptr);
    // Runs `build` as one batch: objects made inside get their hooks when it returns, creation
    // hooks of the whole batch first, then enable hooks.
    void Build(const std::function<void()>& build);
    bool Building() const { return buildDepth_ > 0; }

    void Destroy(GameObject* object, float delay = 0);  // at the end of the frame, or later
    void DestroyNow(GameObject* object);                // hooks now, memory at the end of the frame

    // Active objects only, in creation order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // Any object, active or not, by name.
    GameObject* FindAny(std::string_view name) const;
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const;

    // --- frame ---------------------------------------------------------------------------------
    void RunFrame(float unscaledDeltaTime);
    void DispatchOverlay();
    void EndFrame();
    void Step(float unscaledDeltaTime) {
        RunFrame(unscaledDeltaTime);
        DispatchOverlay();
        EndFrame();
    }
    void DispatchQuit();  // quit hooks of every live component, then a final commit
    // Delivers a named message to the live components of the first object with that name;
    // false (and a warning) when no component handled it.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string_view argument = {});
    void AddEndOfFrameListener(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // --- systems -------------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        // Only the first of a type is found by GetSystem; a second would run beside it unseen.
        ENGINE_REQUIRE(!GetSystem<T>(), "a second " + std::string(TypeName<T>()) + " added; the first is kept",
                       return *GetSystem<T>());
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& [type, s] : systems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }

    // Used by GameObject and Component.
    void ActivateTree(GameObject* root);
    void DeactivateTree(GameObject* root);
    void AttachComponent(GameObject* owner, Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c, bool stopRoutines);

private:
    struct PendingDestroy {
        Ref<GameObject> object;
        double due;
    };
    void RunStarts();
    void CreateAndEnable(const std::vector<GameObject*>& objects);
    template <class Fn>
    void Dispatch(HookList list, Fn&& fn);
    void CompactLists();
    void CollectTree(GameObject* root, std::vector<GameObject*>& out) const;
    void FreeDestroyed();

    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    bool anyDestroyed_ = false;  // since the last FreeDestroyed
    std::vector<Component*> lists_[kHookListCount];
    std::vector<Ref<Component>> pendingStart_;
    std::vector<GameObject*> batch_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::function<void()>> endOfFrame_;
    std::unique_ptr<MemoryPrefStore> ownPrefs_;
    PrefStore* prefs_ = nullptr;
    Scheduler scheduler_;
    double physicsAccumulator_ = 0;
    int buildDepth_ = 0;
    bool hasHoles_ = false;
    bool tearingDown_ = false;
};

}  // namespace engine
