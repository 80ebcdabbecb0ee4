#pragma once
#include "engine/core/Picture.h"
#include "engine/render/DrawingCosts.h"
#include "engine/render/DrawingDriver.h"
#include "engine/render/PictureFacts.h"

namespace engine {

// How a screen image is drawn. A software rasteriser pays for every pixel, texel and small
// triangle, so there an image may be drawn another way that looks the same and costs less; any
// other driver, and every driver while the shortcuts are off, gets the plain way: the image's
// pieces through its texture.
struct ImagePlan {
    enum class Kind {
        Skip,      // nothing of it shows (no opacity, an empty fill)
        Fill,      // no picture: its pieces in plain colour, unblended when `opaque`
        Pieces,    // the image's pieces through its picture's texture: the plain way
        Baked,     // a sliced image as one quad of its slices baked, once made; till then planned unsliced
        Coarse,    // a soft picture from its colours at the cells' corners, with no texture read
        RingBand,  // a ring picture as the band between two polygons round its clear middle
        CellRuns,  // a whole picture as the runs of its cells that are not wholly see-through
    };
    // The band between two regular polygons of `sides` sides that holds a ring picture's radii.
    struct Band {
        int sides = 0;
        float inner = 0, outer = 0;  // the polygons' corner radii (1 = the picture's edge midpoints)
        float area = 0;              // as a fraction of the picture
    };

    Kind kind = Kind::Pieces;
    bool opaque = false;                               // Fill: nothing under it shows
    Band band;                                         // RingBand
    const PictureFacts::ClearParts* clear = nullptr;  // CellRuns: which cells to leave out
};

// Decides each screen image's plan from what the frame knows of it and what the planner keeps
// of its picture (PictureFacts), for the driver it serves. GL-free: tested headless.
class ImagePlanner {
public:
    // What the plan is made from.
    struct Image {
        PicturePtr picture;       // the one shown, or null for a plain rectangle
        float alpha = 1;          // its tint's, faded by its display groups
        bool empty = false;       // no pieces to draw (a fill at nothing)
        bool wholePicture = false;  // one quad showing the whole picture
        bool sliced = false;
        bool upright = true;      // edges along the screen's axes
        float pixels = 0;         // screen pixels the picture's area takes
    };

    DrawingDriver driver;

    ImagePlan Plan(const Image& image);
    // Text outlines and bold copies baked per glyph (GlyphOutlines) rather than drawn as copies.
    bool BakesGlyphCopies() const { return driver.SoftwareShortcuts(); }
    // Plain strips laid by the frame's first clear are left out of the screen layer.
    bool LeavesOutLaidStrips() const { return driver.SoftwareShortcuts(); }

    PictureFacts& facts() { return facts_; }

    static ImagePlan::Band CheapestBand(float inner, float outer, float pixels);

private:
    ImagePlan PlanWhole(const Image& image);

    PictureFacts facts_;
};

}  // namespace engine
