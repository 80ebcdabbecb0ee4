#pragma once
#include <functional>
#include <utility>

namespace engine {

// Everything static that the game keeps between frames registers a reset here; a scene's
// teardown runs them all, so each scene (and each test) starts from load values.
class StaticRegistry {
public:
    using Id = std::size_t;
    static Id Add(std::function<void()> reset);
    static void Remove(Id id);
    static void ResetAll();
};

// A static value that returns to its load value when the scene is torn down.
//   static inline engine::Static<TopPanel> topPanel{TopPanel::DailyBonus};
template <class T>
class Static {
public:
    explicit Static(T initial = T{}) : initial_(initial), value_(initial) {
        id_ = StaticRegistry::Add([this] { value_ = initial_; });
    }
    ~Static() { StaticRegistry::Remove(id_); }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    Static& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& ref() { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T initial_;
    T value_;
    StaticRegistry::Id id_;
};

}  // namespace engine
