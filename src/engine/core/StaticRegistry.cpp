#include "engine/core/StaticRegistry.h"

#include <map>

namespace engine {

namespace {
// Function-local so that statics constructed before main() find it ready.
std::map<StaticRegistry::Id, std::function<void()>>& Entries() {
    static std::map<StaticRegistry::Id, std::function<void()>> entries;
    return entries;
}
StaticRegistry::Id nextId = 1;
}  // namespace

StaticRegistry::Id StaticRegistry::Add(std::function<void()> reset) {
    Id id = nextId++;
    Entries().emplace(id, std::move(reset));
    return id;
}

void StaticRegistry::Remove(Id id) { Entries().erase(id); }

void StaticRegistry::ResetAll() {
    for (auto& [id, reset] : Entries()) reset();
}

}  // namespace engine
