#pragma once
#include <memory>
#include <unordered_map>

namespace engine {

// What is worked out from a shared object with a `version` (a picture, a mesh), kept until the
// object changes. One rule says when a kept value still holds: the same object (not merely one
// at the same address, which a new object may take once the old is gone) at the same version.
template <class Source, class Value>
class SourceCache {
public:
    // The value kept for `source`, and whether the object changed since it was made (or it is
    // new): then the caller brings it up to date, reusing what it holds (GPU buffers).
    Value& Find(const std::shared_ptr<const Source>& source, bool& changed) {
        Entry& e = entries_[source.get()];
        changed = e.version != source->version || e.source.expired() || e.source.lock() != source;
        if (changed) {
            e.source = source;
            e.version = source->version;
        }
        return e.value;
    }
    // The value kept for `source`, made afresh (Value{}) when the object changed.
    Value& Get(const std::shared_ptr<const Source>& source) {
        bool changed = false;
        Value& v = Find(source, changed);
        if (changed) v = Value{};
        return v;
    }
    // The value kept for `source` as it is now, or null.
    const Value* Peek(const std::shared_ptr<const Source>& source) const {
        const auto it = entries_.find(source.get());
        if (it == entries_.end() || it->second.version != source->version || it->second.source.lock() != source)
            return nullptr;
        return &it->second.value;
    }
    // Drops the entries of objects that are gone.
    void Sweep() {
        std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Source> source;
        int version = -1;
        Value value;
    };
    std::unordered_map<const Source*, Entry> entries_;
};

}  // namespace engine
