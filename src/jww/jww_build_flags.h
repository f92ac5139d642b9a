#pragma once

#include <cstdint>
#include <initializer_list>

// The builders' flag bits (fl) and the sFlg bits they set, one table per kind of record.

// Which bit of a builder's fl sets which bits of sFlg.
struct JwwFlagBit {
    int from;
    std::uint16_t to;
};

inline std::uint16_t JwwFlags(int fl, std::uint16_t start, std::initializer_list<JwwFlagBit> bits) {
    std::uint16_t v = start;
    for (const JwwFlagBit& b : bits)
        if (fl & b.from) v |= b.to;
    return v;
}

inline std::uint16_t LineFlags(int fl) {
    return JwwFlags(fl, 0,
                    {{0x01, 0x20}, {0x02, 0x2000}, {0x04, 0x800}, {0x08, 0x8000}, {0x10, 0x1000}});
}

inline std::uint16_t ArcPointFlags(int fl) {
    return JwwFlags(fl, 0, {{0x01, 0x20}, {0x02, 0x40}, {0x04, 0x10}, {0x10, 0x80}});
}

inline std::uint16_t TextFlags(int fl) {
    return JwwFlags(fl, 0,
                    {{0x02, 0x4010},
                     {0x04, 0x20},
                     {0x08, 0x40},
                     {0x10, 0x80},
                     {0x20, 0x100},
                     {0x40, 0x200},
                     {0x80, 0x400},
                     {0x100, 0x1000},
                     {0x200, 0x8000},
                     {0x400, 0x2000},
                     {0x800, 0x800}});
}

inline std::uint16_t SolidFlags(int fl) {
    return JwwFlags(fl, 0, {{0x01, 0x20}, {0x02, 0x2000}, {0x04, 0x800}, {0x08, 0x1000}});
}

// A dimension's line and extension lines.
inline std::uint16_t SunpoLineFlags(int fl) {
    return JwwFlags(fl, 0x2000, {{0x01, 0x20}, {0x04, 0x800}, {0x08, 0x8000}, {0x10, 0x1000}});
}

// A dimension's text: the text flags from bit 4 upwards.
inline std::uint16_t SunpoTextFlags(int fl) {
    return 0x4010 | TextFlags(fl & ~0x03);
}

// A dimension's end marks and measured points.
inline std::uint16_t SunpoMarkFlags(int fl) {
    return JwwFlags(fl, 0x40, {{0x01, 0x20}, {0x04, 0x10}, {0x10, 0x80}});
}
