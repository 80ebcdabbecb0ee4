#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/render/DrawingCosts.h"
#include "engine/render/SourceCache.h"

namespace engine {

// What the drawing plans need to know of a picture's pixels, worked out on first asking and
// again only when the picture changes. Its cells are the kCells x kCells parts of its texture
// coordinates, rows from v = 0.
class PictureFacts {
public:
    static constexpr int kCells = DrawingCosts::kCells;

    struct ClearParts {
        // Cells whose pixels a linear filter leaves wholly see-through.
        std::vector<bool> cells;
        int clearCount = 0;  // of those cells
        int runs = 0;        // runs along the rows of cells that show something
        // All that shows lies between these radii from the centre (1 = the edge midpoints), with
        // a margin for the filter; inner is 0 without a clear middle.
        float inner = 0, outer = 2;
    };

    // Null for a picture without pixels.
    const ClearParts* Clear(const PicturePtr& picture);
    // The colours the linear filter reads at the (kCells + 1)^2 corners of the cells, rows from
    // v = 0; clear for a picture without pixels.
    const std::vector<Color>& CornerColours(const PicturePtr& picture);
    void Sweep() { cache_.Sweep(); }

    static ClearParts FindClearParts(const Picture& picture);
    static std::vector<Color> FindCornerColours(const Picture& picture);

private:
    struct Known {
        bool clearKnown = false, coloursKnown = false;
        ClearParts clear;
        std::vector<Color> colours;
    };
    static bool HasPixels(const Picture& picture);

    SourceCache<Picture, Known> cache_;
};

}  // namespace engine
