/*
 * Runs one 0.016 s frame of an empty scene and asserts nothing beyond getting through it.
 */
#include <gtest/gtest.h>
#include "engine/core/Scene.h"
TEST(Smoke, SceneRuns) { engine::Scene s; s.Step(0.016f); }
