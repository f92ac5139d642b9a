#pragma once

// What each version of the JWW format stores, as the first version that has it.
enum class JwwFeature {
    EyeSettings,    // editing time and 3-D view settings in the header
    SunpoBoxSizes,  // dimension length and box settings in the header
    SolidColor,     // current solid colour in the header
    ZoomJump8,      // eight stored views, reserved values and text background
    TenkuuZu,       // sky-view settings in the header
    Attr15,         // attributes with nPenWidth (15 bytes instead of 13)
    SunpoSxf,       // dimension extension lines, end marks and measured points
    ExtendedTables, // extended colours and line types in the header
    EmbeddedImages, // image section after the block definitions
};

inline constexpr int kJwwVerMin = 220;
inline constexpr int kJwwVerMax = 700;

constexpr int JwwFeatureFrom(JwwFeature f) {
    constexpr int kFrom[] = {223, 225, 230, 231, 300, 351, 420, 420, 700};
    return kFrom[static_cast<int>(f)];
}

constexpr bool JwwHas(int jwVer, JwwFeature f) {
    return jwVer >= JwwFeatureFrom(f);
}
