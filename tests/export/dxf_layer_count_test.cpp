#include "export/dxf_layer_count.h"

#include <gtest/gtest.h>

namespace {

TEST(DxfLayerCount, JwcCounts) {
    TJwLayerCount c;
    c.JWC_Init();
    for (int i = 0; i < 3; ++i)
        c.JWC_CountUp(5, 2, 2); // pen 2 is colour 7
    c.JWC_CountUp(5, 1, -1);    // pen 1 is colour 4, no line type
    c.JWC_CountUp(5, 99, 11);   // an unknown pen counts as pen 2
    c.JWC_CountUp(256, 1, 1);   // no such layer
    c.JWC_CountUp(-1, 1, 1);
    c.CaluMax();
    EXPECT_EQ(c.cn[5].colman, 6);
    EXPECT_EQ(c.cn[5].colmax, 4);
    EXPECT_EQ(c.cn[5].ltpman, 1);
    EXPECT_EQ(c.cn[5].ltpmax, 3);
    EXPECT_EQ(c.cn[6].colman, -1);
    EXPECT_EQ(c.cn[6].ltpman, -1);
    EXPECT_EQ(c.gn[0], 5);
    EXPECT_EQ(c.gnmax, 0);
}

TEST(DxfLayerCount, JwwCountsAndTheBusiestGroup) {
    TJwLayerCount c;
    c.JWW_Init();
    c.JWW_CountUp(2, 3, 0xFFFF0000u, 62); // red, the last user line type
    c.JWW_CountUp(2, 3, 0xFF00FF00u, 62);
    c.JWW_CountUp(2, 3, 0xFF00FF00u, 1);
    c.JWW_CountUp(4, 0, 0xFF0000FFu, 1);
    c.JWW_CountUp(16, 0, 0xFF0000FFu, 1); // no such group
    c.CaluMax();
    const TJwLayerCount_Work& w = c.cn[2 * 16 + 3];
    EXPECT_EQ(w.colman, 2); // green, colour 3
    EXPECT_EQ(w.ltpman, 47);
    EXPECT_EQ(c.gnmax, 2);

    c.gnmaxr = 2;
    c.CaluMax();
    EXPECT_EQ(c.gnmax, 4);
    c.JWW_Init(); // no counts: the first group not left out wins
    c.gnmaxr = 0;
    c.CaluMax();
    EXPECT_EQ(c.gnmax, 1);
    EXPECT_EQ(c.cn[35].colman, -1);
}

TEST(DxfLayerCount, CountsNothingBeforeInit) {
    TJwLayerCount c;
    c.JWW_CountUp(0, 0, 0xFFFF0000u, 1);
    c.CaluMax();
    EXPECT_EQ(c.cn[0].colman, -1);
}

} // namespace
