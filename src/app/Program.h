#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/AppConfig.h"
#include "app/Session.h"

namespace engine {
class Scene;
class SqlitePrefStore;
class Window;
}  // namespace engine

namespace app {

// The whole program: options, validation of every input, the preference store, the scene and
// its loop. Returns the exit code: 0 done, 1 an output failed during the run or
// progress could not be saved, 2 bad input.
int RunProgram(int argc, const char* const* argv);

// A run with every input checked and everything its frames need made: the window (none when
// headless), the preference store, the session and the scene. RunProgram drives it in a loop;
// a page, whose frames the browser calls, keeps it between them.
class PreparedRun {
public:
    // The run, or the exit code when the program ends before its first frame (a refused input,
    // --help, no display); that case has printed its line already.
    static std::unique_ptr<PreparedRun> Prepare(int argc, const char* const* argv, int& exitCode);
    ~PreparedRun();
    PreparedRun(const PreparedRun&) = delete;
    PreparedRun& operator=(const PreparedRun&) = delete;

    const AppConfig& config() const { return config_; }
    engine::Scene& scene() { return *scene_; }
    engine::Window* window() { return window_.get(); }
    Session& session() { return *session_; }

    // After the loop: reports `error`, tears the scene down and saves what is pending. Returns
    // the program's exit code, `loopCode` or 1 when values could not be saved.
    int End(int loopCode, const std::string& error);

private:
    PreparedRun() = default;

    AppConfig config_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::SqlitePrefStore> prefs_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<engine::Scene> scene_;  // before the store closes: its teardown reads preferences
};

}  // namespace app
