/*
 * Keeps the object tree consistent while nodes are switched on or off, moved, searched and given
 * components. SetActive and SetParent share one pattern: remember the old effective flag, change
 * the node, refresh the flags of its subtree, then have the scene activate or deactivate that
 * subtree if the flag flipped. During a build batch they stop after the refresh. Child lists hold
 * plain pointers, while components are owned by their object.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Misuse.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    RefreshHierarchyFlags();
    if (building_) return;  // the batch runs the hooks when it ends
    if (!was && activeInHierarchy_) scene_->ActivateTree(this);
    else if (was && !activeInHierarchy_) scene_->DeactivateTree(this);
}

void GameObject::RefreshHierarchyFlags() {
    // The node's own flag is settled before its children read it. A child with activeSelf_ false
    // stays inactive when its parent is switched on.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (GameObject* c : children_) c->RefreshHierarchyFlags();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || destroyed_) return;
    // A cycle would make RefreshHierarchyFlags recurse without end and the parent walk in
    // IsDescendantOf never finish.
    ENGINE_REQUIRE(newParent != this && !(newParent && newParent->IsDescendantOf(this)),
                   "an object put under itself", return);
    // The world pose is read before parent_ changes, since afterwards it would be worked out under
    // the new parent.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scale = transform_.lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3(1);
        // World scale 6 under a parent of scale 2 gives local scale 3. On an axis where the
        // parent's scale is 0 the world value is used as it is, avoiding a division by zero.
        auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // The flag still reflects the old parent here, because only the refresh below updates it.
    bool was = activeInHierarchy_;
    RefreshHierarchyFlags();
    if (building_) return;
    if (!was && activeInHierarchy_) scene_->ActivateTree(this);
    else if (was && !activeInHierarchy_) scene_->DeactivateTree(this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first live match is final, with no backtracking: if two children are named "a" and
        // only the second has a "b", the path "a/b" finds nothing.
        for (GameObject* c : node->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this node and yields null rather than the object itself.
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

GameObject* GameObject::FindDescendant(std::string_view n) const {
    for (GameObject* c : children_) {
        // Skipping a destroyed child skips its whole subtree too. A child's descendants are
        // searched before its next sibling, so a deep match can win over a later direct child.
        if (c->destroyed_) continue;
        if (c->name == n) return c;
        if (GameObject* d = c->FindDescendant(n)) return d;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void GameObject::Attach(std::unique_ptr<Component> c, unsigned hookMask) {
    Component* raw = c.get();
    // The owner is set before the scene receives the component, because gameObject() dereferences
    // it. It is still null in the component's constructor, so gameObject() can't be used there.
    raw->owner_ = this;
    raw->hookMask_ = hookMask;
    components_.push_back(std::move(c));
    scene_->AttachComponent(this, raw);
}

}  // namespace engine
