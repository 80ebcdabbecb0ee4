#pragma once
#include <memory>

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
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
