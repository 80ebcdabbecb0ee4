#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

using RoutineId = std::uint64_t;

// Delayed calls (by name, with optional repeat) and timed routines of one scene. Each entry
// belongs to a component and dies with it; routines also stop when their object is switched off.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    void AddCall(Component* owner, MethodKey key, std::function<void()> fn, float delay, float repeatRate);
    void CancelCalls(const Component* owner, MethodKey key);
    void CancelCalls(const Component* owner);
    bool HasCall(const Component* owner, MethodKey key) const;
    bool HasCalls(const Component* owner) const;

    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RoutineCount() const;

    // The frame's routine and delayed-call phase.
    void RunDue();
    void Clear();

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerId;
        MethodKey key;
        std::function<void()> fn;
        double due;
        float repeat;
        std::int64_t addedFrame;
        bool cancelled = false;
    };
    struct Task {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerId;
        Routine routine;
        double deadline;
        std::int64_t suspendedFrame;
        bool stopped = false;
        bool running = false;
    };
    void Suspend(Task& task);
    void Compact();

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Task> tasks_;
    RoutineId nextId_ = 1;
    int runDepth_ = 0;
};

}  // namespace engine
