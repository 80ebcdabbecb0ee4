#pragma once
#include <memory>
#include <string>

#include "engine/core/Misuse.h"

namespace engine {

// Base of everything a Ref can point at (objects and components). Its life token expires the
// moment the scene destroys it, which is what makes every Ref to it read as null.
class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool IsAlive() const { return alive_ != nullptr; }
    std::weak_ptr<char> LifeToken() const { return alive_; }

protected:
    void ExpireLifeToken() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

// A non-owning handle to a scene object or component that reads as null once it is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    // Reaching through a handle whose object was destroyed is the caller's mistake (a null
    // check first is the idiom), so it is reported; the value is null as from get(). These
    // operators take no arguments, so the site reported is this one, once for each type.
    T* operator->() const {
        ENGINE_REQUIRE(!stale(), StaleMessage());
        return get();
    }
    T& operator*() const {
        ENGINE_REQUIRE(!stale(), StaleMessage());
        return *get();
    }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    bool stale() const { return ptr_ && token_.expired(); }
    static std::string StaleMessage() { return "a Ref<" + std::string(TypeName<T>()) + "> to a destroyed object dereferenced"; }

    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
