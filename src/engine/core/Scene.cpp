/*
 * Owns the game objects and drives their components through creation, enabling, frames and
 * destruction. Objects made inside Build wait for the outermost Build to end, then CreateAndEnable
 * runs their hooks; enabling enters a component in the lists that Dispatch walks and queues its
 * start. RunFrame advances time and runs the phases, and EndFrame cleans up after it. DestroyNow
 * runs the last hooks and marks objects, EndFrame moves them to the graveyard, and the following
 * EndFrame frees them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/StaticRegistry.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

namespace {
Scene* currentScene = nullptr;
}

// The complement of the seed gives effects their own sequence, so drawing from effectsRandom does
// not shift what random returns next.
Scene::Scene(std::uint64_t seed)
    : random(seed), effectsRandom(~seed), ownPrefs_(std::make_unique<MemoryPrefStore>()), prefs_(ownPrefs_.get()), scheduler_(time) {
    if (currentScene) Log::Warning("A second scene was created while another one exists");
    currentScene = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    // Roots returns a copy and DestroyNow only marks objects, so these pointers stay valid when a
    // hook destroys another root on the way.
    for (GameObject* root : Roots()) DestroyNow(root);
    scheduler_.Clear();
    objects_.clear();
    graveyard_.clear();
    systems_.clear();
    StaticRegistry::ResetAll();
    if (currentScene == this) currentScene = nullptr;
}

Scene* Scene::Current() { return currentScene; }

void Scene::SetPrefs(PrefStore* store) { prefs_ = store ? store : ownPrefs_.get(); }

// --- objects ---------------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* obj = owned.get();
    objects_.push_back(std::move(owned));
    if (buildDepth_ > 0) {
        obj->building_ = true;
        batch_.push_back(obj);
    }
    if (parent) {
        // A fresh object has no components, so this cannot run hooks.
        obj->SetParent(parent, false);
    }
    return obj;
}

void Scene::Build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    // A nested Build leaves its objects in the batch, so none of their hooks runs until the
    // outermost one has finished.
    if (--buildDepth_ > 0) return;
    // Taken out before hooks run, since a hook may call Build again. With building_ cleared on all
    // of them first, AttachComponent no longer holds back components that hooks add.
    std::vector<GameObject*> batch = std::move(batch_);
    batch_.clear();
    for (GameObject* o : batch) o->building_ = false;
    CreateAndEnable(batch);
}

void Scene::CreateAndEnable(const std::vector<GameObject*>& objects) {
    // Creation hooks of all of them first, then enable hooks, each in the given order; a hook
    // may switch objects off or add components, so every step looks again.
    for (GameObject* o : objects) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_ || c->destroyed_) continue;
            c->created_ = true;
            c->OnCreate();
        }
    }
    for (GameObject* o : objects) {
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->created_ && c->enabled_ && !c->live_ && !c->destroyed_ && o->activeInHierarchy_) EnableComponent(c);
        }
    }
}

GameObject* Scene::Instantiate(const Template& t, GameObject* parent) {
    GameObject* root = nullptr;
    if (!t.build) {
        Log::Warning("Instantiate of an empty template");
        return nullptr;
    }
    Build([&] {
        root = t.build(*this, parent);
        if (root) root->name = t.name;
    });
    return root;
}

GameObject* Scene::Instantiate(const Template& t, const Vec3& position, const Quat& rotation, GameObject* parent) {
    GameObject* root = nullptr;
    if (!t.build) {
        Log::Warning("Instantiate of an empty template");
        return nullptr;
    }
    Build([&] {
        root = t.build(*this, parent);
        if (!root) return;
        root->name = t.name;
        // Set inside the Build, so OnCreate and OnEnable already find the object in its place.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    });
    return root;
}

void Scene::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    // Due in game time, which stands still at time scale 0: a delay of 0.5 at time 2.0 falls due
    // at 2.5, a zero or negative one at the next EndFrame. A repeated call adds an entry whose Ref
    // reads null once the first has run.
    pendingDestroy_.push_back({Ref<GameObject>(object), time.time + std::max(0.0f, delay)});
}

void Scene::CollectTree(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (GameObject* c : root->children_) CollectTree(c, out);
}

void Scene::DestroyNow(GameObject* object) {
    if (!object || object->destroyed_) return;
    // Disables the whole tree first, so these OnDisable calls come before the first OnDestroy in
    // it.
    if (object->activeInHierarchy_ && !object->building_) DeactivateTree(object);
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            if (c->live_) DisableComponent(c, true);
            bool wasCreated = c->created_;
            c->destroyed_ = true;
            // A component whose object was never active had no OnCreate, so it gets no OnDestroy
            // either.
            if (wasCreated) c->OnDestroy();
            scheduler_.CancelCalls(c);
            scheduler_.StopRoutines(c);
            c->ExpireLifeToken();
        }
    }
    for (GameObject* o : tree) {
        o->destroyed_ = true;
        o->ExpireLifeToken();
    }
    anyDestroyed_ = true;
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent_ = nullptr;
    }
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    // Objects are kept in creation order, so the oldest active match wins.
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindAny(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
    return out;
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; }));
}

// --- activation ------------------------------------------------------------------------------

void Scene::AttachComponent(GameObject* owner, Component* c) {
    // The hooks are held back here; CreateAndEnable runs them when the Build ends or the tree is
    // activated.
    if (owner->building_ || !owner->activeInHierarchy_ || owner->destroyed_) return;
    c->created_ = true;
    c->OnCreate();
    if (c->enabled_ && owner->activeInHierarchy_ && !c->destroyed_) EnableComponent(c);
}

void Scene::ActivateTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    CreateAndEnable(tree);
}

void Scene::DeactivateTree(GameObject* root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->live_) DisableComponent(c, true);
        }
}

void Scene::EnableComponent(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    for (unsigned k = 0; k < kHookListCount; ++k)
        if (c->hookMask_ & (1u << k)) {
            // The slot remembers the list position, so DisableComponent finds the entry without a
            // search. A mask of 5 joins lists 0 and 2.
            c->slots_[k] = static_cast<int>(lists_[k].size());
            lists_[k].push_back(c);
        }
    // Switching off and on before the start queues the component twice; RunStarts checks started_,
    // so OnStart still runs once.
    if (!c->started_) pendingStart_.emplace_back(c);
    c->OnEnable();
}

void Scene::DisableComponent(Component* c, bool stopRoutines) {
    if (!c->live_) return;
    c->live_ = false;
    for (unsigned k = 0; k < kHookListCount; ++k)
        if (c->slots_[k] >= 0) {
            // Nulled rather than erased: a Dispatch may be walking this list, and erasing would
            // shift entries and make it skip one. CompactLists closes the holes.
            lists_[k][static_cast<std::size_t>(c->slots_[k])] = nullptr;
            c->slots_[k] = -1;
            hasHoles_ = true;
        }
    c->OnDisable();
    if (stopRoutines) scheduler_.StopRoutines(c);
}

// --- frame -----------------------------------------------------------------------------------

template <class Fn>
void Scene::Dispatch(HookList list, Fn&& fn) {
    auto& l = lists_[list];
    // The size is read again each turn, since a hook can append to the list. An appended component
    // that has already started is called in this same pass.
    for (std::size_t i = 0; i < l.size(); ++i) {
        Component* c = l[i];
        if (c && c->started_) fn(c);
    }
}

void Scene::RunStarts() {
    // OnStart may enable further components, so this repeats until none is queued. One that is
    // disabled by now drops out and is queued again by its next EnableComponent.
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (c && c->live_ && !c->started_) {
                c->started_ = true;
                c->OnStart();
            }
        }
    }
}

void Scene::RunFrame(float dt) {
    currentScene = this;
    time.frameCount += 1;
    time.unscaledDeltaTime = dt;
    // With a cap of 0.1, a dt of 0.5 at time scale 0.5 gives a deltaTime of 0.05, while real time
    // still advances by 0.5.
    float capped = std::min(dt, time.maximumDeltaTime);
    time.deltaTime = capped * time.timeScale;
    time.time += time.deltaTime;
    time.realtimeSinceStartup += dt;

    input.BeginFrame();
    for (auto& [type, s] : systems_) s->OnInput();
    RunStarts();

    physicsAccumulator_ += time.deltaTime;
    const float fixed = time.fixedDeltaTime;
    if (fixed > 0) {
        float frameDelta = time.deltaTime;
        // Leftover time carries over: with a step of 0.02, a frame of 0.05 runs two steps and
        // leaves 0.01. The tolerance lets a step run when rounding leaves the sum just short; the
        // clamp below removes the slightly negative rest.
        while (physicsAccumulator_ + 1e-7 >= fixed) {
            physicsAccumulator_ -= fixed;
            time.inFixedStep = true;
            time.deltaTime = fixed;
            Dispatch(kHookFixedUpdate, [](Component* c) { c->OnFixedUpdate(); });
            for (auto& [type, s] : systems_) s->OnPhysicsStep(fixed);
            time.inFixedStep = false;
            time.deltaTime = frameDelta;
        }
        if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
    }

    Dispatch(kHookUpdate, [](Component* c) { c->OnUpdate(); });
    scheduler_.RunDue();
    for (auto& [type, s] : systems_) s->OnAnimate(time.deltaTime);
    Dispatch(kHookLateUpdate, [](Component* c) { c->OnLateUpdate(); });
}

void Scene::DispatchOverlay() {
    Dispatch(kHookOverlay, [](Component* c) { c->OnOverlay(); });
}

void Scene::EndFrame() {
    if (!pendingDestroy_.empty()) {
        std::vector<PendingDestroy> keep;
        std::vector<PendingDestroy> due;
        // Split before any destruction, as an OnDestroy may call Destroy; that entry then lands in
        // pendingDestroy_ and waits for the next EndFrame.
        for (auto& p : pendingDestroy_) (p.due <= time.time ? due : keep).push_back(p);
        pendingDestroy_ = std::move(keep);
        for (auto& p : due)
            if (GameObject* o = p.object.get()) DestroyNow(o);
    }
    for (auto& [type, s] : systems_) s->OnEndFrame();
    prefs_->Commit();  // a failing store keeps the values for the next frame's commit
    for (auto& fn : endOfFrame_) fn();
    FreeDestroyed();
    CompactLists();
}

void Scene::FreeDestroyed() {
    // Cleared ahead of the early return, so last frame's objects are freed even when this frame
    // destroyed none.
    graveyard_.clear();
    // Most frames destroy nothing; the partition would still move every object.
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](const auto& o) { return !o->destroyed_; });
    for (auto i = it; i != objects_.end(); ++i) graveyard_.push_back(std::move(*i));
    objects_.erase(it, objects_.end());
    // Freed next frame: a caller further up this frame's stack may still hold a pointer.
}

void Scene::CompactLists() {
    if (!hasHoles_) return;
    hasHoles_ = false;
    for (unsigned k = 0; k < kHookListCount; ++k) {
        auto& l = lists_[k];
        std::size_t w = 0;
        for (std::size_t r = 0; r < l.size(); ++r)
            if (l[r]) {
                // The slot must follow the move, or DisableComponent would null another
                // component's entry: in A, null, B the slot of B goes from 2 to 1.
                l[r]->slots_[k] = static_cast<int>(w);
                l[w++] = l[r];
            }
        l.resize(w);
    }
}

bool Scene::SendMessage(std::string_view objectName, std::string_view method, std::string_view argument) {
    bool handled = false;
    // OnMessage stands first in the expression, so every live component gets the message even
    // after one has handled it.
    if (GameObject* o = Find(objectName))
        o->ForEachLiveComponent([&](Component& c) { handled = c.OnMessage(method, argument) || handled; });
    if (!handled)
        Log::Warning("Message " + std::string(method) + " to " + std::string(objectName) + " was not handled");
    return handled;
}

void Scene::DispatchQuit() {
    // Indexed, since OnQuit may create objects and so grow the list.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyed_) o->ForEachLiveComponent([](Component& c) { c.OnQuit(); });
    }
    prefs_->Commit();
}

}  // namespace engine
