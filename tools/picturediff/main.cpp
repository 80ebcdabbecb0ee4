// Compares two pictures of the same size channel by channel:
//   picturediff A.png B.png [TOLERANCE]
// prints "SHARE MAX WITHIN PIXELS": the percentage of pixels whose every channel differs by at
// most TOLERANCE (of 255; default 3), the largest difference of any channel, and the two counts. Exit 0 when the two could be
// compared, 2 when a file is unreadable or the sizes differ.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picturediff A.png B.png [TOLERANCE]\n");
        return 2;
    }
    const int tolerance = argc == 4 ? std::atoi(argv[3]) : 3;
    std::string error;
    auto a = engine::PngFile::Read(argv[1], error);
    auto b = a ? engine::PngFile::Read(argv[2], error) : std::nullopt;
    if (!a || !b) {
        std::fprintf(stderr, "picturediff: %s\n", error.c_str());
        return 2;
    }
    if (a->width != b->width || a->height != b->height) {
        std::fprintf(stderr, "picturediff: %dx%d against %dx%d\n", a->width, a->height, b->width, b->height);
        return 2;
    }
    a->Paint();
    b->Paint();
    const std::size_t pixels = static_cast<std::size_t>(a->width) * a->height;
    std::size_t within = 0;
    int most = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int{a->rgba[p * 4 + c]} - int{b->rgba[p * 4 + c]}));
        if (worst <= tolerance) ++within;
        most = std::max(most, worst);
    }
    std::printf("%.3f %d %zu %zu\n", pixels ? 100.0 * static_cast<double>(within) / static_cast<double>(pixels) : 100.0,
                most, within, pixels);
    return 0;
}
