#pragma once
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/MathHelpers.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/SteeringWheel.h"
#include "game/ui/UIManager.h"

// The whole game scene on the headless fixture, one frame in, with the run state set directly.
struct PlayerFixture : GameFixture {
    using DC = game::DataController;

    PlayerFixture() {
        game::BuildGameScene(scene);
        Frame();
    }
    game::DataController& data() { return *DC::Instance(); }
    game::PlayerManager& manager() { return *game::PlayerManager::Instance(); }
    game::PlayerCar& car() { return *manager().player; }
    game::PlayerMove& move() { return *car().GetComponent<game::PlayerMove>(); }
    game::SteeringWheel& wheel() { return *game::SteeringWheel::Instance(); }
    engine::Transform& carTransform() { return car().transform(); }

    // A mode chosen from the menu and its run started, through the menu controller's own
    // operations, so a run here starts exactly as the start button starts one.
    void StartRun(DC::GameMode mode, DC::OperateMode operate = DC::OperateMode::OneHand) {
        DC::operateMode = operate;
        game::UIManager& ui = *game::UIManager::Instance();
        ui.OnGoToSubModeBtnClick(mode == DC::GameMode::CarVsCops ? "CarVsCops" : "LoopDrive");
        ui.OnStartGameBtnClick();
    }
    void Down(engine::Vec2 px) { scene.input.PointerPress(px); Frame(); }
    void Move(engine::Vec2 px) { scene.input.PointerMove(px); Frame(); }
    void Up(engine::Vec2 px) { scene.input.PointerRelease(px); Frame(); }
    float Heading() { return engine::math::EulerAngles(carTransform().rotation()).y; }
};
