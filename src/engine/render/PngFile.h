#pragma once
#include <optional>
#include <string>

#include "engine/core/Picture.h"

namespace engine {

// Reading and writing pictures as PNG files (screenshots, checks of drawn frames).
class PngFile {
public:
    static bool Write(const Picture& picture, const std::string& path, std::string& error);
    // Any PNG, converted to RGBA; empty with `error` set when the file is missing or not a PNG.
    static std::optional<Picture> Read(const std::string& path, std::string& error);
};

}  // namespace engine
