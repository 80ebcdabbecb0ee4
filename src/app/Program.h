#pragma once

namespace app {

// The whole program: options, validation of every input, the preference store, the scene and
// its loop. Returns the exit code: 0 done, 1 an output failed during the run or
// progress could not be saved, 2 bad input.
int RunProgram(int argc, const char* const* argv);

}  // namespace app
