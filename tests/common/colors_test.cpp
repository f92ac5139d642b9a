/*
 * Checks packing into 32-bit ARGB with the alpha byte always FF, both from separate red, green and
 * blue values and from COLORREF values, whose low byte is red and whose top byte is ignored.
 */
#include "common/colors.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, RgbArgb) {
    EXPECT_EQ(RgbArgb(0, 0, 0), 0xFF000000u);
    EXPECT_EQ(RgbArgb(0x12, 0x34, 0x56), 0xFF123456u);
    EXPECT_EQ(RgbArgb(255, 255, 255), 0xFFFFFFFFu);
}

TEST(Colors, ColorRefArgb) {
    struct Row {
        Cardinal colorRef, argb;
    } rows[] = {
        {0x00000000, 0xFF000000}, {0x000000FF, 0xFFFF0000}, // red
        {0x0000FF00, 0xFF00FF00},                           // green
        {0x00FF0000, 0xFF0000FF},                           // blue
        {0x00563412, 0xFF123456}, {0xAB563412, 0xFF123456}, // the top byte is dropped
    };
    for (const Row& r : rows)
        EXPECT_EQ(ColorRefArgb(r.colorRef), r.argb) << std::hex << r.colorRef;
}

} // namespace
