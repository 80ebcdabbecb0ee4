#pragma once
#include <optional>
#include <string>

#include "engine/core/Picture.h"

namespace engine {

// Reading and writing pictures as PNG files (screenshots, checks of drawn frames).
class PngFile {
public:
    // The whole file in memory; false with `error` when the picture has no pixels.
    static bool Encode(const Picture& picture, std::string& bytes, std::string& error);
    // False with `error` (and the system's reason) when any byte could not be written: a full
    // disk, a file-size limit.
    static bool Write(const Picture& picture, const std::string& path, std::string& error);
    // Any PNG, converted to RGBA; empty with `error` set when the file is missing or not a PNG.
    static std::optional<Picture> Read(const std::string& path, std::string& error);
};

}  // namespace engine
