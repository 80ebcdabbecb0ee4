/*
 * Steps the scene between the session's two hooks and tests for the stop only afterwards, so at
 * least one frame runs.
 */
#include "app/HeadlessLoop.h"

#include "app/Session.h"
#include "engine/core/Scene.h"

namespace app {

int RunHeadless(engine::Scene& scene, Session& session, float frameTime, std::string& error) {
    do {
        session.BeforeFrame(scene, frameTime);
        scene.Step(frameTime);
        session.AfterFrame(scene);
    } while (!session.ShouldStop(scene));
    return session.Finish(scene, error);
}

}  // namespace app
