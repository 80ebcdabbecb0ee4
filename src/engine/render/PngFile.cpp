/*
 * Turns pictures into PNG bytes or files and back through the stb libraries, reporting failure by
 * return value and a message. Write encodes into memory first and touches the disk only once that
 * has worked, so a picture that cannot be encoded leaves an existing file as it was.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

bool PngFile::Encode(const Picture& picture, std::string& bytes, std::string& error) {
    picture.Paint();
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        error = "no pixels to write";
        return false;
    }
    // Emptied only after the check: a picture without pixels leaves the caller's bytes alone.
    bytes.clear();
    // Captures nothing, so that it converts to the plain function pointer stb takes; the string
    // travels as the context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4)) {
        error = "the PNG could not be encoded";
        return false;
    }
    return true;
}

bool PngFile::Write(const Picture& picture, const std::string& path, std::string& error) {
    std::string bytes;
    if (!Encode(picture, bytes, error)) {
        error += " to " + path;
        return false;
    }
    // stb's own file writer ignores short writes: a full disk would leave half a file "written".
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot write the PNG file " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    // The flush matters: fwrite may only have filled the buffer, and a full disk shows when it is
    // emptied.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
    // Saved now because fclose may overwrite errno.
    int reason = errno;
    // Releasing the pointer keeps its deleter from closing the file twice. The close runs even
    // after a failed write, but then the earlier reason stands.
    if (std::fclose(file.release()) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        error = "cannot write the PNG file " + path + " (" + std::strerror(reason) + ")";
        return false;
    }
    return true;
}

std::optional<Picture> PngFile::Read(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; `channels` receives the file's own count and
    // goes unused.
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
