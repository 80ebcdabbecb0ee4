#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

// The listeners of one control's signal (a click, a value change), run in the order added.
// Invoke runs the list as it was when it began, so listeners that add or remove listeners change
// only later invocations.
template <class... Args>
class UiEvent {
public:
    using Id = std::uint64_t;

    Id AddListener(std::function<void(Args...)> fn) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        next->push_back({++lastId_, std::move(fn)});
        list_ = std::move(next);
        return lastId_;
    }
    void RemoveListener(Id id) {
        if (!list_) return;
        auto next = std::make_shared<List>(*list_);
        std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
        list_ = std::move(next);
    }
    void RemoveAllListeners() { list_.reset(); }
    std::size_t ListenerCount() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> fn;
    };
    using List = std::vector<Entry>;
    std::shared_ptr<const List> list_;
    Id lastId_ = 0;
};

}  // namespace engine::ui
