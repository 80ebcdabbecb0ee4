#include <gtest/gtest.h>

#include "engine/core/Picture.h"

using namespace engine;

// A picture painted on first read has its size at once, paints exactly once, on its first read
// of any kind, over its fill colour, and a painter that reads its own picture does not recurse.
TEST(Picture, PaintedPicturesPaintOnceOnTheirFirstRead) {
    int runs = 0;
    auto p = Picture::Painted("Lazy", 4, 2, Color::Clear(), [&](Picture& self) {
        ++runs;
        EXPECT_EQ(self.GetPixel(0, 0).a, 0.0f) << "painted over the fill";
        self.SetPixel(1, 1, Color(1, 0, 0, 1));
    });
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 2);
    EXPECT_FALSE(p->painted());
    EXPECT_EQ(runs, 0);

    EXPECT_EQ(p->GetPixel(1, 1).r, 1.0f);
    EXPECT_TRUE(p->painted());
    EXPECT_EQ(p->rgba.size(), 4u * 2u * 4u);
    p->Paint();
    EXPECT_EQ(p->GetPixel(3, 1).a, 0.0f);
    EXPECT_EQ(runs, 1);

    auto eager = Picture::Painted("NoPainter", 2, 2, Color::White(), nullptr);
    EXPECT_TRUE(eager->painted());
    EXPECT_EQ(eager->rgba.size(), 16u);
}
