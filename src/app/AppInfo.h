/*
 * Name and version text for the command line's help and version output.
 */
#pragma once

namespace app {
inline constexpr const char* kProgramName = "pursuit";
inline constexpr const char* kProgramVersion = "0.1.0";
}  // namespace app
