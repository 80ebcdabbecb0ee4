/*
 * Runs short scenarios against a fresh scene and compares the complete log of hooks with the
 * expected one, so an extra or missing hook fails just as a wrong order does. Recorder components
 * and an animation system write to the log while a scenario builds, steps, switches or destroys
 * objects. The table of cases holds the contract, and one test body serves them all. Many cases
 * clear the log midway to drop the hooks of their set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

using namespace engine;

namespace {

// Records every hook it receives as "name:hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& l, std::string i) : log(&l), id(std::move(i)) {}
    std::vector<std::string>* log;
    std::string id;
    void Note(const char* hook) {
        if (log) log->push_back(id + ":" + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnFixedUpdate() override { Note("fixed"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnQuit() override { Note("quit"); }
    void Call() { Note("call"); }
    // Waits for the next frame before it notes anything, so a routine started after one step logs
    // during the following step.
    Routine Resume() {
        co_await NextFrame{};
        Note("routine");
    }
};

// Notes the frame's value-animation phase.
class AnimationRecorder : public SceneSystem {
public:
    explicit AnimationRecorder(std::vector<std::string>& l) : log(&l) {}
    std::vector<std::string>* log;
    void OnAnimate(float) override { log->push_back("animate"); }
};

// On an active object outside a batch, create and enable are already in the log when this returns.
Recorder* AddRecorder(GameObject* o, std::vector<std::string>& log, std::string id) {
    return o->AddComponent<Recorder>(log, std::move(id));
}

using Log_ = std::vector<std::string>;

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits. The scenario fills the log through the reference it is given.
struct HookCase {
    const char* name;
    std::function<void(Scene&, Log_&)> act;
    Log_ expected;
};

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, MatchesTheFrameContract) {
    Log_ log;  // outlives the scene, whose teardown still runs hooks
    Scene scene;
    GetParam().act(scene, log);
    // Compared while the scene is still alive, so the hooks of its teardown are not part of the
    // expected lists.
    EXPECT_EQ(log, GetParam().expected);
}

const HookCase kHookCases[] = {
    {"AddToActiveObjectRunsCreateThenEnableAtOnce",
     [](Scene& s, Log_& log) {
         AddRecorder(s.CreateObject("a"), log, "a");
     },
     {"a:create", "a:enable"}},
    {"BatchRunsAllCreatesBeforeAnyEnable",
     [](Scene& s, Log_& log) {
         // Hooks wait for the end of the batch, which is why the line logged last inside it comes
         // out first.
         s.Build([&] {
             AddRecorder(s.CreateObject("a"), log, "a");
             AddRecorder(s.CreateObject("b"), log, "b");
             log.push_back("built");
         });
     },
     {"built", "a:create", "b:create", "a:enable", "b:enable"}},
    {"FirstFrameRunsStartBeforeUpdateAndLate",
     [](Scene& s, Log_& log) {
         s.Build([&] { AddRecorder(s.CreateObject("a"), log, "a"); });
         log.clear();
         s.time.fixedDeltaTime = 1.0f;  // no physics step in a 1/60 s frame
         s.Step(1.0f / 60);
         // The second frame shows that start runs once per component while update and late repeat.
         s.Step(1.0f / 60);
     },
     {"a:start", "a:update", "a:late", "a:update", "a:late"}},
    {"PhysicsStepsRunBetweenStartAndUpdate",
     [](Scene& s, Log_& log) {
         AddRecorder(s.CreateObject("a"), log, "a");
         log.clear();
         // The 0.005 s left over is shorter than a step, so there is no third one.
         s.Step(0.045f);  // two fixed steps of 0.02
     },
     {"a:start", "a:fixed", "a:fixed", "a:update", "a:late"}},
    {"UpdateThenDueRoutinesAndCallsThenAnimationThenLate",
     [](Scene& s, Log_& log) {
         Recorder* a = AddRecorder(s.CreateObject("a"), log, "a");
         s.AddSystem<AnimationRecorder>(log);
         s.time.fixedDeltaTime = 1.0f;
         // This frame gets the start hook out of the way, so the compared frame holds only the
         // recurring phases.
         s.Step(1.0f / 60);
         // A delay of 0 still waits for the next frame. The call is requested before the routine
         // but logged after it, so the order comes from the phase and not from the order of
         // requests.
         a->Invoke(&Recorder::Call, 0);  // both due on the next frame
         a->StartRoutine(a->Resume());
         log.clear();
         s.Step(1.0f / 60);
     },
     {"a:update", "a:routine", "a:call", "animate", "a:late"}},
    {"DeactivationDisablesChildrenToo",
     [](Scene& s, Log_& log) {
         GameObject* p = s.CreateObject("p");
         AddRecorder(p, log, "p");
         AddRecorder(s.CreateObject("c", p), log, "c");
         log.clear();
         // Only the parent is switched. The child follows because it counts as active only under
         // an active parent, and the parent's hooks come first in both directions.
         p->SetActive(false);
         p->SetActive(true);
     },
     {"p:disable", "c:disable", "p:enable", "c:enable"}},
    {"ComponentOnInactiveObjectIsCreatedWhenFirstActive",
     [](Scene& s, Log_& log) {
         GameObject* o = s.CreateObject("o");
         o->SetActive(false);
         // The object is inactive, so not even create runs here; both hooks wait for the
         // activation below.
         AddRecorder(o, log, "o");
         log.push_back("added");
         o->SetActive(true);
     },
     {"added", "o:create", "o:enable"}},
    {"InactiveChildStaysOffWhenParentActivates",
     [](Scene& s, Log_& log) {
         GameObject* p = s.CreateObject("p");
         GameObject* c = s.CreateObject("c", p);
         AddRecorder(c, log, "c");
         // Switched off by its own flag, the child is not brought back by its parent, so the
         // expected log is empty.
         c->SetActive(false);
         p->SetActive(false);
         log.clear();
         p->SetActive(true);
     },
     {}},
    {"DestroyAtEndOfFrameRunsDisableThenDestroy",
     [](Scene& s, Log_& log) {
         GameObject* o = s.CreateObject("o");
         AddRecorder(o, log, "o");
         s.Step(0.01f);
         log.clear();
         // Destroy only puts in a request; the hooks run in EndFrame. Calling that directly keeps
         // update hooks out of the log.
         s.Destroy(o);
         log.push_back("requested");
         s.EndFrame();
     },
     {"requested", "o:disable", "o:destroy"}},
    {"DisabledComponentSkipsUpdatesButKeepsStartPending",
     [](Scene& s, Log_& log) {
         GameObject* o = s.CreateObject("o");
         Recorder* r = AddRecorder(o, log, "o");
         // Create and enable have already run, but start has not. The frame that follows skips the
         // component without using up its start, which then runs in the first frame after it is
         // enabled again.
         r->SetEnabled(false);
         s.time.fixedDeltaTime = 1.0f;
         s.Step(0.01f);
         log.push_back("frame");
         r->SetEnabled(true);
         s.Step(0.01f);
     },
     {"o:create", "o:enable", "o:disable", "frame", "o:enable", "o:start", "o:update", "o:late"}},
    {"QuitReachesLiveComponentsOnly",
     [](Scene& s, Log_& log) {
         AddRecorder(s.CreateObject("a"), log, "a");
         GameObject* b = s.CreateObject("b");
         AddRecorder(b, log, "b");
         b->SetActive(false);
         // Clearing comes after the deactivation, so that b's disable hook does not show up beside
         // the quit.
         log.clear();
         s.DispatchQuit();
     },
     {"a:quit"}},
};

// The lambda names each test after its case, so a failure shows the scenario instead of an index.
INSTANTIATE_TEST_SUITE_P(Scene, HookOrder, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
