/*
 * Holds delayed calls and coroutine routines in two vectors and runs those that are due when
 * RunDue is called. Cancelling and stopping only mark an entry, because a routine or call may do
 * so while RunDue is indexing the vectors; Compact erases marked entries once runDepth_ is back to
 * 0. Each entry keeps a Ref that turns null when the owner is destroyed, plus the raw owner
 * pointer to compare against.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

// Clamps a negative delay to 0 and records the frame, so even a call with no delay waits for a
// later frame's RunDue. It repeats only with a repeatRate above 0.
void Scheduler::AddCall(Component* owner, MethodKey key, std::function<void()> fn, float delay, float repeatRate) {
    calls_.push_back({Ref<Component>(owner), owner, key, std::move(fn), time_.time + std::max(0.0f, delay),
                      repeatRate, time_.frameCount});
}

void Scheduler::CancelCalls(const Component* owner, MethodKey key) {
    for (auto& c : calls_)
        if (c.ownerId == owner && c.key == key) c.cancelled = true;
}

void Scheduler::CancelCalls(const Component* owner) {
    for (auto& c : calls_)
        if (c.ownerId == owner) c.cancelled = true;
}

bool Scheduler::HasCall(const Component* owner, MethodKey key) const {
    // The Ref is checked as well as the address, since a dead owner's address can be reused.
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerId == owner && c.key == key && c.owner; });
}

bool Scheduler::HasCalls(const Component* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerId == owner && c.owner; });
}

RoutineId Scheduler::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    RoutineId id = nextId_++;
    tasks_.push_back({id, Ref<Component>(owner), owner, std::move(routine), 0, time_.frameCount});
    // Run synchronously to the first suspension. The vector may grow while it runs (a routine
    // that starts another), so the task is found again by id afterwards.
    std::size_t index = tasks_.size() - 1;
    tasks_[index].running = true;
    // Keeps Compact from erasing tasks, and with them a coroutine still on the stack, if this
    // routine starts others.
    ++runDepth_;
    tasks_[index].routine.resume();
    --runDepth_;
    for (auto& t : tasks_)
        if (t.id == id) {
            t.running = false;
            if (!t.routine.done()) Suspend(t);
            else t.stopped = true;
            break;
        }
    if (runDepth_ == 0) Compact();
    return id;
}

// Deadlines count from the moment of suspension: WaitSeconds{0.5} at game time 3 is due at 3.5.
// Recording the frame keeps RunDue from resuming the routine in the same frame.
void Scheduler::Suspend(Task& task) {
    task.suspendedFrame = time_.frameCount;
    const RoutineWait& w = task.routine.wait();
    switch (w.kind) {
        case RoutineWait::Kind::GameSeconds: task.deadline = time_.time + w.seconds; break;
        case RoutineWait::Kind::RealSeconds: task.deadline = time_.realtimeSinceStartup + w.seconds; break;
        default: task.deadline = 0; break;
    }
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& t : tasks_)
        if (t.id == id) t.stopped = true;
}

void Scheduler::StopRoutines(const Component* owner) {
    for (auto& t : tasks_)
        if (t.ownerId == owner) t.stopped = true;
}

// A suspended routine counts as running until it ends or is stopped.
bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == id && !t.stopped; });
}

std::size_t Scheduler::RoutineCount() const {
    return static_cast<std::size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !t.stopped; }));
}

void Scheduler::RunDue() {
    ++runDepth_;
    // Routines: only those suspended in an earlier frame; new ones appended meanwhile wait.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i].stopped || tasks_[i].suspendedFrame >= time_.frameCount) continue;
        if (!tasks_[i].owner) {
            tasks_[i].stopped = true;
            continue;
        }
        // Refers into the coroutine's own promise, so it stays valid even if a predicate makes
        // tasks_ grow.
        const RoutineWait& w = tasks_[i].routine.wait();
        bool due = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame: due = true; break;
            case RoutineWait::Kind::GameSeconds: due = time_.time >= tasks_[i].deadline; break;
            case RoutineWait::Kind::RealSeconds: due = time_.realtimeSinceStartup >= tasks_[i].deadline; break;
            case RoutineWait::Kind::Until: due = !w.predicate || w.predicate(); break;
        }
        if (!due) continue;
        RoutineId id = tasks_[i].id;
        tasks_[i].running = true;
        tasks_[i].routine.resume();
        // Re-find: the routine may have started others and grown the vector.
        for (auto& t : tasks_)
            if (t.id == id) {
                t.running = false;
                if (t.routine.done()) t.stopped = true;
                else Suspend(t);
                break;
            }
    }
    // Delayed calls due now, in order of their due time (ties: order of scheduling).
    std::vector<std::size_t> due;
    // The collected indices stay valid while the calls run, as new calls are appended and Compact
    // waits for runDepth_.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        if (!c.cancelled && c.addedFrame < time_.frameCount && time_.time >= c.due) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) { return calls_[a].due < calls_[b].due; });
    for (std::size_t i : due) {
        // An earlier call in this pass may have cancelled it.
        if (calls_[i].cancelled) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        std::function<void()> fn = calls_[i].fn;  // the vector may grow during the call
        // Updated before fn runs, so fn can cancel its own repetition. A repeating call fires once
        // per RunDue and moves on by one interval: due at 1.0 with repeat 0.5, at time 2.2 it
        // fires, is next due at 1.5, and catches up over the following frames.
        if (calls_[i].repeat > 0)
            calls_[i].due += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        fn();
    }
    --runDepth_;
    Compact();
}

void Scheduler::Compact() {
    if (runDepth_ > 0) return;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled || !c.owner; }),
                 calls_.end());
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return t.stopped && !t.running; }),
                 tasks_.end());
}

// Erases at once without looking at runDepth_, so it must not be called from inside a routine or
// delayed call.
void Scheduler::Clear() {
    calls_.clear();
    tasks_.clear();
}

}  // namespace engine
