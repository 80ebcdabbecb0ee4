#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/MathTypes.h"

namespace app {

// One line of an input script: when it runs and what it does.
struct ScriptAction {
    enum class When { At, Frame };  // seconds of real time, or a frame number (the first frame is 1)
    enum class Kind { Tap, Down, Move, Up, Key, KeyDown, KeyUp, Dump, Quit };

    int line = 0;  // 1-based line in the script file
    When when = When::At;
    double at = 0;
    std::int64_t frame = 0;
    Kind kind = Kind::Quit;
    std::string control;  // Tap: the control's object name
    engine::Vec2 position{0, 0};  // Down, Move: screen pixels, origin bottom-left
    engine::Key key = engine::Key::Escape;  // Key, KeyDown, KeyUp
};

struct Script {
    std::string file;  // as given on the command line, for messages
    std::vector<ScriptAction> actions;
};

}  // namespace app
