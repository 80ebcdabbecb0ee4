/*
 * Breaks the engine's checked preconditions on purpose, and expects each failing check to log one
 * error line and then take its fallback while the run goes on. The table cases pair a correct use
 * with a misuse: the checks are rearmed, a log capture starts, the correct use runs, then the
 * misuse twice, and the one line left is matched against its message, condition and site. Rearming
 * comes first because a site that has spoken stays silent until then, which would leave a later
 * capture empty. The drawing cases need a window and are skipped where none opens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Misuse.h"
#include "engine/core/Scene.h"
#include "engine/gl/GpuCache.h"
#include "engine/render/Mesh.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/ScreenLayer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine {
namespace {

// The third argument is the statement run when the condition fails, so Half(7) logs and returns
// -1. The condition's source text ends up in the log line and is matched by the table below, so
// rewording it here means changing it there.
int Half(int x) {
    ENGINE_REQUIRE(x % 2 == 0, "an odd number halved", return -1);
    return x / 2;
}

int SumOfPositives(const std::vector<int>& terms) {
    int sum = 0;
    for (int t : terms) {
        // The continue has to act on this loop, not on one inside the macro: {1, -2, 3, 0} gives 4
        // because both bad terms skip the addition, where adding them would give 2.
        ENGINE_REQUIRE(t > 0, "a term that is not positive", continue);
        sum += t;
    }
    return sum;
}

// The id tells which of two systems of this one type the scene kept.
class Tally : public SceneSystem {
public:
    explicit Tally(int n) : id(n) {}
    int id;
};

// Each misuse runs twice and takes its fallback both times (true), yet leaves one error line
// naming its condition and site; the correct use beside it leaves none.
struct MisuseCase {
    const char* name;
    // Runs first and in the same scene as the misuse, which may build on what it leaves: the Tally
    // with id 1 is added here and found again there.
    std::function<void(Scene&)> correct;
    // Called twice in one scene, so it must be able to return true again with its own earlier
    // leftovers present.
    std::function<bool(Scene&)> misuse;
    const char* what;
    // Spelled exactly as in the checking source, since it is searched for in the logged text.
    const char* condition;
    const char* site;  // project path of the file that checks
};

// The pointers lead into the capture's own entries, so they must not outlive it.
std::vector<const LogEntry*> MisuseLines(const LogCapture& log) {
    std::vector<const LogEntry*> out;
    for (const LogEntry& e : log.Entries())
        if (e.text.starts_with("engine misuse: ")) out.push_back(&e);
    return out;
}

void ExpectOneLine(const LogCapture& log, const char* what, const char* condition, const char* site) {
    const auto lines = MisuseLines(log);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& text = lines[0]->text;
    EXPECT_EQ(lines[0]->level, LogLevel::Error);
    EXPECT_NE(text.find(what), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("(") + condition + " does not hold)"), std::string::npos) << text;
    // The line number may be any digits, so moving a check within its file does not break the
    // test, but moving it to another file does.
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string(" at ") + site + ":[0-9]+$"))) << text;
}

void RunCase(const MisuseCase& c, Scene& scene) {
    SCOPED_TRACE(c.name);
    Misuse::Rearm();
    LogCapture log;
    c.correct(scene);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // entry for front() to return.
    EXPECT_TRUE(MisuseLines(log).empty()) << log.Entries().front().text;
    EXPECT_TRUE(c.misuse(scene));
    EXPECT_TRUE(c.misuse(scene));
    ExpectOneLine(log, c.what, c.condition, c.site);
}

TEST(Misuse, EachMisuseSaysSoOnceAndTakesItsFallback) {
    const MisuseCase cases[] = {
        {"a value returned", [](Scene&) { EXPECT_EQ(Half(8), 4); }, [](Scene&) { return Half(7) == -1; },
         "an odd number halved", "x % 2 == 0", "tests/engine/core/MisuseTest.cpp"},
        {"a loop continued", [](Scene&) { EXPECT_EQ(SumOfPositives({1, 2}), 3); },
         [](Scene&) { return SumOfPositives({1, -2, 3, 0}) == 4; }, "a term that is not positive", "t > 0",
         "tests/engine/core/MisuseTest.cpp"},
        {"a second system of one type",
         [](Scene& s) { EXPECT_EQ(s.AddSystem<Tally>(1).id, 1); },
         [](Scene& s) { return s.AddSystem<Tally>(2).id == 1 && s.GetSystem<Tally>()->id == 1; },
         "Tally added; the first is kept", "!GetSystem<T>()",
         "src/engine/core/Scene.h"},
        {"a stale Ref reached through",
         [](Scene& s) {
             Ref<GameObject> live(s.CreateObject("Live"));
             Ref<GameObject> gone(s.CreateObject("Gone"));
             s.DestroyNow(gone);
             Ref<GameObject> never;
             if (live) {
                 EXPECT_EQ(live->name, "Live");
             }
             // Testing a stale Ref or calling get() on it is a correct use and logs nothing; only
             // reaching through it is a misuse.
             if (gone) {
                 ADD_FAILURE() << "a destroyed object reads as present";
             }
             EXPECT_EQ(gone.get(), nullptr);
             EXPECT_EQ(never.operator->(), nullptr);  // never set: null, not stale
         },
         [](Scene& s) {
             Ref<GameObject> gone(s.CreateObject("Gone"));
             s.DestroyNow(gone);
             return gone.operator->() == nullptr;
         },
         "GameObject> to a destroyed object dereferenced", "!stale()", "src/engine/core/Object.h"},
        {"an object put under its own child",
         [](Scene& s) {
             GameObject* a = s.CreateObject("A");
             GameObject* b = s.CreateObject("B");
             b->SetParent(a);
             EXPECT_EQ(b->parent(), a);
         },
         [](Scene& s) {
             GameObject* a = s.CreateObject("A");
             GameObject* b = s.CreateObject("B", a);
             // Both calls are refused, a under its child b and b under itself, and the tree stays
             // as it was. Over two runs the one site fails four times and still leaves one line.
             a->SetParent(b);
             b->SetParent(b);
             return a->parent() == nullptr && b->parent() == a;
         },
         "an object put under itself", "newParent != this && !(newParent && newParent->IsDescendantOf(this))",
         "src/engine/core/GameObject.cpp"},
    };
    // A fresh scene for each case keeps one case's objects and systems out of the next.
    for (const MisuseCase& c : cases) {
        Scene scene(1);
        RunCase(c, scene);
    }
}

TEST(Misuse, ASiteSpeaksAgainOnlyOnceRearmed) {
    Misuse::Rearm();
    LogCapture log;
    for (int i = 0; i < 100; ++i) Half(1);  // a misuse on every frame
    EXPECT_EQ(MisuseLines(log).size(), 1u);
    Misuse::Rearm();
    // The capture still holds the first line, so speaking once more makes two.
    Half(1);
    EXPECT_EQ(MisuseLines(log).size(), 2u);
}

TEST(Misuse, ProjectPathsStartAtTheProjectFolder) {
    // An outer folder is also called src here; the path has to start at the inner one, inside the
    // project.
    EXPECT_EQ(Misuse::ProjectPath("/home/x/src/pursuit/src/engine/core/Scene.h"), "src/engine/core/Scene.h");
    EXPECT_EQ(Misuse::ProjectPath("/home/x/src/pursuit/tests/engine/A.cpp"), "tests/engine/A.cpp");
    EXPECT_EQ(Misuse::ProjectPath("Elsewhere.cpp"), "Elsewhere.cpp");
}

// The drawing calls of the screen layer and a mesh's upload, which need a GL context.
TEST(Misuse, DrawingMisuseSaysSoOnceAndDrawsNothing) {
    // Declared before the window and the renderer, so it is destroyed after both.
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{64, 64, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    const std::vector<Vec2> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<Vec2> threeUvs{{0, 0}, {0, 1}, {1, 1}};
    Scene scene(1);

    // Runs one whole frame with draw as the screen pass, the only time the layer accepts drawing
    // in these cases.
    auto frame = [&](const std::function<void(ScreenLayer&)>& draw) {
        renderer.screenPass = [&](Scene&, ScreenLayer& layer) { draw(layer); };
        scene.RunFrame(1.0f / 60);
        renderer.Draw(scene);
        scene.EndFrame();
        // The pass holds draw by reference, which is gone once this call returns, so it must not
        // stay set.
        renderer.screenPass = nullptr;
    };
    const struct {
        const char* name;
        std::function<void()> correct, misuse;
        const char* what;
        const char* condition;
        const char* site;
    } cases[] = {
        {"drawing outside a frame",
         [&] { frame([&](ScreenLayer& l) { l.FillRect({0, 0}, {8, 8}, Color::White()); }); },
         [&] { renderer.screenLayer().FillRect({0, 0}, {8, 8}, Color::White()); }, "drawing outside a frame", "inFrame_",
         "src/engine/gl/ScreenLayer.cpp"},
        {"a fan whose counts differ",
         [&] { frame([&](ScreenLayer& l) { l.Fan(nullptr, square, square, Color::White()); }); },
         [&] { frame([&](ScreenLayer& l) { l.Fan(nullptr, square, threeUvs, Color::White()); }); },
         "a fan with other than one uv a point", "uvs.size() == points.size()", "src/engine/gl/ScreenLayer.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Misuse::Rearm();
        LogCapture log;
        c.correct();
        EXPECT_TRUE(MisuseLines(log).empty());
        c.misuse();
        c.misuse();
        ExpectOneLine(log, c.what, c.condition, c.site);
    }

    // Written out apart from the table because it also checks the index count the cache returns.
    SCOPED_TRACE("a mesh index past its vertices");
    Misuse::Rearm();
    LogCapture log;
    GpuCache cache;
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->indices = {0, 1, 2};
    EXPECT_EQ(cache.Get(mesh).indexCount, 3);
    EXPECT_TRUE(MisuseLines(log).empty());
    // Three vertices allow indices 0 to 2, so 3 is one past the end.
    mesh->indices = {0, 1, 3};
    // Tells the cache that the mesh it has already uploaded has changed, so the next Get looks at
    // the new indices.
    mesh->Touch();
    // The fallback is a mesh with no indices, which leaves nothing to draw, rather than the three
    // uploaded before.
    EXPECT_EQ(cache.Get(mesh).indexCount, 0);
    ExpectOneLine(log, "a mesh index past its vertices", "indicesInRange", "src/engine/gl/GpuCache.cpp");
}

}  // namespace
}  // namespace engine
