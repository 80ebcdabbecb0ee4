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
    struct Entry {
        std::weak_ptr<const Source> source;
        int version = -1;
        Value value;
    };

    // The entry for `source`, and whether it is fresh: false when `value` was kept from an
    // earlier call for this same object and version. A stale entry's value is reset first.
    Entry& Get(const std::shared_ptr<const Source>& source, bool& fresh) {
        Entry& e = entries_[source.get()];
        fresh = e.version != source->version || e.source.expired() || e.source.lock() != source;
        if (fresh) {
            e.source = source;
            e.version = source->version;
            e.value = Value{};
        }
        return e;
    }
    Value& Get(const std::shared_ptr<const Source>& source) {
        bool fresh = false;
        return Get(source, fresh).value;
    }
    // Drops the entries of objects that are gone.
    void Sweep() {
        std::erase_if(entries_, [](const auto& kv) { return kv.second.source.expired(); });
    }
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<const Source*, Entry> entries_;
};

}  // namespace engine
