/*
 * Moves pictures to and from PNG files through the stb libraries, always as four bytes per pixel,
 * and reports a failure through the error text and the return value.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <memory>

namespace engine {

bool PngFile::Write(const Picture& picture, const std::string& path, std::string& error) {
    // Paint comes before the size check, which looks at the pixels it leaves behind.
    picture.Paint();
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = "no pixels to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4)) {
        error = "cannot write the PNG file " + path;
        return false;
    }
    return true;
}

std::optional<Picture> PngFile::Read(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the file holds, and the deleter frees stb's
    // buffer on each way out.
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!data) {
        error = "cannot read the PNG file " + path + ": " + stbi_failure_reason();
        return std::nullopt;
    }
    Picture p;
    p.name = path;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::memcpy(p.rgba.data(), data.get(), p.rgba.size());
    return p;
}

}  // namespace engine
