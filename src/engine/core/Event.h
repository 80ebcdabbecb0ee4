#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/MethodKey.h"
#include "engine/core/StaticRegistry.h"

namespace engine {

// A multicast event: an ordered list of (target, operation) pairs.
// - Subscribe appends; the same pair may be present several times and then runs once per entry.
// - Unsubscribe removes the last equal pair, or nothing.
// - Raise runs the list as it was when the raise began, in order, synchronously; listeners that
//   subscribe or unsubscribe while it runs change only later raises.
// The list is replaced as a whole on every change (copy on write), which gives that snapshot.
// Events are cleared when a scene is torn down.
template <class... Args>
class Event {
public:
    Event() {
        resetId_ = StaticRegistry::Add([this] { Clear(); });
    }
    ~Event() { StaticRegistry::Remove(resetId_); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Subscribe(T* target, void (T::*method)(Args...)) {
        Add(target, MethodKey::Of(method), [target, method](Args... a) { (target->*method)(a...); });
    }
    template <class T>
    void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(target, MethodKey::Of(method));
    }

    // For listeners that are not member functions: the caller names the pair.
    void Add(const void* target, MethodKey key, std::function<void(Args...)> fn) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back({target, key, std::move(fn)});
        list_ = std::move(next);
    }
    void Remove(const void* target, MethodKey key) {
        if (!list_) return;
        for (auto i = list_->size(); i-- > 0;) {
            const Entry& e = (*list_)[i];
            if (e.target == target && e.key == key) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                list_ = std::move(next);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }

    bool HasListeners() const { return list_ && !list_->empty(); }
    std::size_t ListenerCount() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Entry {
        const void* target;
        MethodKey key;
        std::function<void(Args...)> fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    StaticRegistry::Id resetId_;
};

}  // namespace engine
