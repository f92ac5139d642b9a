#include "jww/jww_archive_writer.h"

#include "common/byte_fields.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The process-wide defaults that unknown numbers fall back to.
constexpr int kDefaultLineType = 1;
constexpr int kDefaultColor = 1;

// Older versions know neither the extended line types 31..62 nor the colours 101..356; the
// nearest standard ones replace them.
constexpr std::array<int, 15> kOldLineTypeOf = {1, 4, 3, 6, 8, 8, 2, 5, 7, 6, 6, 8, 8, 17, 17};
constexpr std::array<int, 16> kOldColorOf = {2, 8, 3, 6, 4, 5, 1, 2, 5, 8, 4, 3, 6, 5, 2, 2};

bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

int OldLineType(int s) {
    if (In(s, 31, 45)) return kOldLineTypeOf[s - 31];
    return In(s, 46, 62) ? kDefaultLineType : s;
}

int OldColor(int c) {
    if (In(c, 101, 116)) return kOldColorOf[c - 101];
    return In(c, 117, 356) ? kDefaultColor : c;
}

int CheckedLineType(int s, int type) {
    switch (type) {
    case kJwwLine:
    case kJwwEnko:
        return In(s, 1, 9) || In(s, 11, 19) || In(s, 31, 62) ? s : kDefaultLineType;
    case kJwwTen:
        return s == 1 || s == 100 ? s : 1;
    case kJwwMoji:
        return In(s, 1, 9) ? s : 1;
    default:
        return s;
    }
}

int CheckedColor(int c, int type) {
    if (type > kJwwSolid) return c;
    const int top = type == kJwwSolid ? 10 : 9;
    return In(c, 1, top) || In(c, 101, 356) ? c : kDefaultColor;
}

// The 8-bit length 0xFFFE would read back as the mark of a UTF-16 string.
constexpr int kMaxSjisBytes = 0xFFFF;
constexpr int kWideMark = 0xFFFE;
constexpr int kMaxWideUnits = 0xFFFF;

bool IsAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

double LimitedTextSize(double v) {
    return std::clamp(std::fabs(v), 1e-10, 1e10);
}

bool TJwwArchiveWriter::Fail(const QString& text) {
    if (error.isEmpty()) error = text;
    return false;
}

// A string with a character code page 932 lacks takes the UTF-16 form on its own: every string
// carries its form, and the 8-bit one would turn the character into "?" for good.
void TJwwArchiveWriter::WriteStr(const QString& s) {
    bool wide = opt & kJwwOutWide;
    QByteArray bytes = wide ? StrToWide(s) : StrToSjis(s);
    if (!wide && !IsAscii(s) && SjisToStr(bytes) != s) {
        wide = true;
        bytes = StrToWide(s);
    }
    if (!wide) bytes.truncate(CStrLen(bytes));
    const int n = wide ? int(bytes.size() / 2) : int(bytes.size());
    if (n > (wide ? kMaxWideUnits : kMaxSjisBytes) || (!wide && n == kWideMark)) {
        Fail(QStringLiteral("A text of %1 characters is too long for the file format.")
                 .arg(s.size()));
        return;
    }
    if (wide) {
        out.U8(0xFF);
        out.U16(kWideMark);
    }
    if (n <= 254) {
        out.U8(std::uint8_t(n));
    } else {
        out.U8(0xFF);
        out.U16(std::uint16_t(n));
    }
    out.Bytes(bytes);
}

void TJwwArchiveWriter::WriteCount(qint64 n) {
    if (n <= 0xFFFE) {
        out.U16(std::uint16_t(n));
        return;
    }
    out.U16(0xFFFF);
    out.I32(std::int32_t(n));
}

TEntJwwAttr TJwwArchiveWriter::WriteAttr(const TEntJwwAttr& att, int type) {
    TEntJwwAttr a = att;
    int s = a.nPenStyle;
    int c = a.nPenColor;
    if (!Has(JwwFeature::ExtendedTables)) {
        if (type == kJwwLine || type == kJwwEnko) s = OldLineType(s);
        if (type <= kJwwSolid) c = OldColor(c);
    }
    a.nPenStyle = std::uint8_t(CheckedLineType(s, type));
    a.nPenColor = std::uint16_t(CheckedColor(c, type));
    if (a.nLayer > 15) a.nLayer = 0;
    if (a.nGLayer > 15) a.nGLayer = 0;
    if (a.nPenWidth > 30000) a.nPenWidth = 0;
    if (!Has(JwwFeature::Attr15)) a.nPenWidth = 0;

    out.U32(a.lGroup);
    out.U8(a.nPenStyle);
    out.U16(a.nPenColor);
    if (Has(JwwFeature::Attr15)) out.U16(a.nPenWidth);
    out.U16(a.nLayer);
    out.U16(a.nGLayer);
    out.U16(a.sFlg);
    return a;
}
