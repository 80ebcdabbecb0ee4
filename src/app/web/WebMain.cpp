// The program on a web page. The page (web/page.js) starts main with the URL's options once the
// preference folder is back from the browser's storage; main prepares the run as the desktop
// program does and returns, and the browser then calls one frame per animation frame. The page
// reads the game through pursuit_frame and pursuit_snapshot.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSnapshot.h"
#include "app/Program.h"
#include "app/WindowedLoop.h"
#include "engine/core/Scene.h"

namespace {

struct PageRun {
    std::unique_ptr<app::PreparedRun> run;
    std::unique_ptr<app::WindowedLoop> loop;
    // The snapshot the page asks for, made on request from the scene as the last frame left it.
    std::ostringstream snapshotText;
    std::unique_ptr<app::SnapshotWriter> snapshots;
    std::string lastSnapshot;
};

std::unique_ptr<PageRun> page;

void TellPageTheRunEnded(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
}

void Frame() {
    if (page->loop->Step()) return;
    emscripten_cancel_main_loop();
    std::string error;
    int code = page->loop->Finish(error);
    code = page->run->End(code, error);
    page->snapshots.reset();
    page->loop.reset();
    page->run.reset();
    TellPageTheRunEnded(code);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int pursuit_frame() {
    return page && page->run ? static_cast<int>(page->run->scene().time.frameCount) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* pursuit_snapshot() {
    if (!page || !page->run) return "null";
    page->snapshotText.str({});
    page->snapshots->Write(page->run->scene());
    page->lastSnapshot = page->snapshotText.str();
    while (!page->lastSnapshot.empty() && page->lastSnapshot.back() == '\n') page->lastSnapshot.pop_back();
    return page->lastSnapshot.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    int code = 0;
    page = std::make_unique<PageRun>();
    page->run = app::PreparedRun::Prepare(argc, argv, code);
    if (!page->run) {
        TellPageTheRunEnded(code);
        return code;
    }
    if (!page->run->window()) {
        std::fprintf(stderr, "pursuit: --headless: the page always shows the game\n");
        page->run->End(2, {});
        page->run.reset();
        TellPageTheRunEnded(2);
        return 2;
    }
    page->snapshots = std::make_unique<app::SnapshotWriter>(std::make_unique<app::LineOutput>(page->snapshotText), 0);
    app::AddGameSnapshot(*page->snapshots, page->run->scene());
    page->loop = std::make_unique<app::WindowedLoop>(page->run->scene(), *page->run->window(), page->run->session(),
                                                     page->run->config(), app::WindowedLoop::Pacing::Caller);
    // Frames at the browser's pace (its animation frames); main returns, the run lives on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
