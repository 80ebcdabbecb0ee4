/*
 * Builds the driver description from the caller's flag and one environment variable.
 */
#include "engine/render/DrawingDriver.h"

#include <cstdlib>
#include <cstring>

namespace engine {

DrawingDriver DrawingDriver::FromEnvironment(bool softwareRasteriser) {
    DrawingDriver d;
    d.softwareRasteriser = softwareRasteriser;
    const char* plain = std::getenv("PURSUIT_PLAIN_DRAWING");
    // Unset, empty or exactly "0" keeps the shortcuts on; even "false" turns them off.
    d.shortcuts = !(plain && *plain && std::strcmp(plain, "0") != 0);
    return d;
}

}  // namespace engine
