#pragma once
#include <string>

#include "app/AppConfig.h"

namespace app {

struct CommandLineResult {
    enum class Outcome { Run, Exit, Error };
    Outcome outcome = Outcome::Run;
    AppConfig config;
    // Exit: the text to print (help, version). Error: one line naming the fault, no newline.
    std::string message;
};

// Reads the options of `pursuit` into a validated configuration. Values that depend on the
// environment (preference path, language) are filled in when their option is absent.
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
