/*
 * Packs opaque ARGB colours, shifting bytes by multiplying and dividing by 256 and 65536.
 */
#include "common/colors.h"

Cardinal RgbArgb(int r, int g, int b) {
    return 0xFF000000u + Cardinal(r) * 65536u + Cardinal(g) * 256u + Cardinal(b);
}

Cardinal ColorRefArgb(Cardinal c) {
    return 0xFF000000u + (c % 256) * 65536u + (c / 256 % 256) * 256u + (c / 65536 % 256);
}
