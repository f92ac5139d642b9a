#include "dxf/dxf_pair_writer.h"

#include "common/cp932.h"
#include "common/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Room for the significant digits of a number (17 at the most) and for a copy of fixed size that
// starts within them (FltChars).
constexpr int kDigitRoom = 32;

// The significant digits of a scientific form "d.ddde[+-]xx" into digits, their count the
// result, and the decimal exponent of the first.
int ScientificDigits(const char* sci, const char* end, char (&digits)[kDigitRoom], int& exp) {
    const char* e = std::find(sci, end, 'e');
    int n = 0;
    for (const char* q = sci; q != e; ++q)
        if (*q != '.') digits[n++] = *q;
    std::from_chars(e + 2, end, exp);
    if (e[1] == '-') exp = -exp;
    return n;
}

// Round15 for the magnitudes coordinates have (1e-8 up to 1e15), without a decimal conversion:
// a * 10^(14 - e), e the decimal exponent of a, lies in [1e14, 1e15), the power of ten is exact,
// and the product's rounding error, which a fused multiply-add gives exactly, tells on which
// side of a half the exact product lies. 0 where that cannot be told: an exact tie, which the
// decimal conversion rounds to even, or a magnitude beyond the exact powers of ten.
int Round15ByProduct(double a, char (&digits)[kDigitRoom], int& exp) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // At most the decimal exponent, and at most one below it.
    int e = int(std::floor(std::ilogb(a) * 0.30102999566398120));
    double scaled = 0, p = 0;
    for (int tries = 0;; ++tries) {
        const int k = 14 - e;
        if (k < 0 || k > 22 || tries == 2) return 0;
        p = kPow10[k];
        scaled = a * p;
        if (scaled < 1e15) break;
        ++e;
    }
    if (scaled < 1e14) return 0;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole; // exact: scaled has few fraction bits
    bool up;
    if (fraction != 0.5) {
        up = fraction > 0.5; // the error is below half a unit of scaled's last place
    } else {
        const double error = std::fma(a, p, -scaled);
        if (error == 0) return 0;
        up = error > 0;
    }
    auto m = static_cast<unsigned long long>(whole) + (up ? 1 : 0);
    if (m == 1'000'000'000'000'000ULL) { // 999…9.5 became 10^15
        m /= 10;
        ++e;
    }
    std::to_chars(digits, digits + kDigitRoom, m); // 15 digits
    int n = 15;
    while (n > 1 && digits[n - 1] == '0')
        --n;
    exp = e;
    return n;
}

// The significant digits of a (> 0, normal) rounded to 15, without trailing zeros; their count
// the result, and the decimal exponent of the first. They are taken from the shortest form that
// reads back as a, which is much cheaper to find than an exact rounding. A shortest form of up
// to 15 digits is that rounding already: a decimal of 15 digits comes back unchanged from a
// double. A longer one rounds as a itself does, unless its 16th and last digit is a 5: the
// digits tie where a itself need not, and a is rounded exactly instead.
int Round15(double a, char (&digits)[kDigitRoom], int& exp) {
    if (const int n = Round15ByProduct(a, digits, exp)) return n;
    char sci[32];
    const char* end = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific).ptr;
    int n = ScientificDigits(sci, end, digits, exp);
    if (n == 16 && digits[15] == '5') {
        end = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 14).ptr;
        n = ScientificDigits(sci, end, digits, exp);
    } else if (n > 15) {
        const bool up = digits[15] >= '5';
        n = 15;
        for (int i = n - 1; up && i >= 0; --i) {
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) { // 9.99…95 became 10.0…0
                digits[0] = '1';
                ++exp;
            }
        }
    }
    while (n > 1 && digits[n - 1] == '0')
        --n;
    return n;
}

// The shortest general form of x with at most 15 significant digits, as the number routines
// write it, but with "." always: fixed notation for exponents -5..14, else "d.dddE[-]x".
// decimals: the digits after the point in fixed notation, -1 in exponent notation.
int FltChars(double x, char* out, int& decimals) {
    decimals = 0;
    if (x == 0) {
        out[0] = '0';
        return 1;
    }
    char digits[kDigitRoom];
    int exp = 0;
    const int nd = Round15(std::fabs(x), digits, exp);

    char* p = out;
    if (x < 0) *p++ = '-';
    // Copies of a fixed 16 bytes (as TDxfByteBuffer::AppendShort): they start at most 15 digits
    // into digits, and out has room for 48, of which a number takes at most 24.
    const auto put = [&p](const char* s, int n) {
        std::memcpy(p, s, 16);
        p += n;
    };
    const auto zeros = [&p](int n) {
        for (int i = 0; i < n; ++i)
            *p++ = '0';
    };
    if (exp >= -5 && exp < 15) {
        decimals = exp < 0 ? nd - exp - 1 : std::max(nd - exp - 1, 0);
        if (exp < 0) {
            *p++ = '0';
            *p++ = '.';
            zeros(-exp - 1);
            put(digits, nd);
        } else if (nd <= exp + 1) {
            put(digits, nd);
            zeros(exp + 1 - nd);
        } else {
            put(digits, exp + 1);
            *p++ = '.';
            put(digits + exp + 1, nd - exp - 1);
        }
        return int(p - out);
    }
    decimals = -1;
    *p++ = digits[0];
    if (nd > 1) {
        *p++ = '.';
        put(digits + 1, nd - 1);
    }
    *p++ = 'E';
    p = std::to_chars(p, p + 8, exp).ptr;
    return int(p - out);
}

bool IsPlainAscii(QStringView s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F) return false;
    return true;
}

// Control characters in caret notation, every other byte as it is. Most values hold none and
// are copied whole.
template <class Buffer>
void AppendCaret(Buffer& to, const char* s, qsizetype n) {
    if (std::none_of(s, s + n, [](char b) { return static_cast<unsigned char>(b) < 0x20; })) {
        to.append(s, size_t(n));
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x20) {
            const char caret[2] = {'^', char(b + 0x40)};
            to.append(caret, 2);
        } else {
            to.push_back(char(b));
        }
    }
}

template <class Buffer>
void AppendUtf8(Buffer& to, QStringView s) {
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), s[++i].unicode());
        else if (QChar::isSurrogate(c))
            c = 0xFFFD; // a lone surrogate has no UTF-8 form
        char b[4];
        int n = 0;
        if (c < 0x20) {
            b[n++] = '^';
            b[n++] = char(c + 0x40);
        } else if (c < 0x80) {
            b[n++] = char(c);
        } else if (c < 0x800) {
            b[n++] = char(0xC0 | c >> 6);
            b[n++] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            b[n++] = char(0xE0 | c >> 12);
            b[n++] = char(0x80 | (c >> 6 & 0x3F));
            b[n++] = char(0x80 | (c & 0x3F));
        } else {
            b[n++] = char(0xF0 | c >> 18);
            b[n++] = char(0x80 | (c >> 12 & 0x3F));
            b[n++] = char(0x80 | (c >> 6 & 0x3F));
            b[n++] = char(0x80 | (c & 0x3F));
        }
        to.append(b, n);
    }
}

template <class Buffer>
void AppendEscape(Buffer& to, char16_t unit) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char e[7] = {
        '\\',           'U', '+', kHex[unit >> 12], kHex[unit >> 8 & 15], kHex[unit >> 4 & 15],
        kHex[unit & 15]};
    to.append(e, 7);
}

// Code page 932, the characters it lacks as "\U+XXXX". The common case, a text that converts
// whole and holds no control character, is encoded straight into the output.
template <class Buffer>
void AppendCp932(Buffer& to, QStringView s) {
    const size_t start = to.size();
    to.resize(start + size_t(s.size()) * 2);
    to.resize(start + size_t(Cp932::EncodeInto(s, to.data() + start)));
    const char* added = to.data() + start;
    const auto n = qsizetype(to.size() - start);
    // The converter writes "?" for what it cannot convert; when every "?" is the text's own,
    // nothing was lost.
    const bool whole = std::count(added, added + n, '?') == s.count(u'?');
    if (whole && std::none_of(added, added + n, [](char b) { return uchar(b) < 0x20; })) return;
    const QByteArray encoded(added, n);
    to.resize(start);
    if (whole) {
        AppendCaret(to, encoded.constData(), encoded.size());
        return;
    }
    for (QChar c : s) {
        const QByteArray one = c.isSurrogate() ? QByteArray("?") : Cp932::Encode(QString(c));
        if (one == "?" && c != u'?')
            AppendEscape(to, c.unicode());
        else
            AppendCaret(to, one.constData(), one.size());
    }
}

// The DXF real format of a finite v into out (room for 48 characters); the length.
int DxfRealChars(double v, char* out) {
    if (std::fabs(v) <= 1e-14) {
        std::memcpy(out, "0.0", 3);
        return 3;
    }
    char s[48];
    int decimals = 0;
    const int n = FltChars(v, s, decimals);
    // Most numbers need no second rounding: without an exponent and with at most 14 decimals,
    // rounding to 1e-14 gives back the same digits.
    if (decimals >= 0 && decimals <= 14) {
        std::memcpy(out, s, 32); // n is at most 24; see FltChars
        if (decimals > 0) return n;
        std::memcpy(out + n, ".0", 2);
        return n + 2;
    }
    const char* e = static_cast<const char*>(std::memchr(s, 'E', size_t(n)));
    const int mantissaLen = e ? int(e - s) : n;
    double m = 0;
    std::from_chars(s, s + mantissaLen, m);
    int k = FltChars(Round14(m), out, decimals);
    if (k == 1 && out[0] == '0') {
        std::memcpy(out, "0.0", 3);
        return 3;
    }
    if (!std::memchr(out, '.', size_t(k)) && !std::memchr(out, 'E', size_t(k))) {
        out[k++] = '.';
        out[k++] = '0';
    }
    std::memcpy(out + k, s + mantissaLen, size_t(n - mantissaLen));
    return k + n - mantissaLen;
}

// The code lines of the group codes a file holds, right-aligned in three characters and ended
// by CR LF ("  0\r\n", " 10\r\n", "1071\r\n"), formatted once: every pair starts with one.
struct TCodeLine {
    char text[8]; // room for a copy of fixed size
    unsigned char size;
};
constexpr int kTabledCodes = 1072;
constexpr std::array<TCodeLine, kTabledCodes> kCodeLines = [] {
    std::array<TCodeLine, kTabledCodes> lines{};
    for (int code = 0; code < kTabledCodes; ++code) {
        char digits[4];
        int n = 0;
        for (int v = code; n == 0 || v > 0; v /= 10)
            digits[n++] = char('0' + v % 10);
        TCodeLine& line = lines[size_t(code)];
        int k = 0;
        for (int pad = n; pad < 3; ++pad)
            line.text[k++] = ' ';
        while (n > 0)
            line.text[k++] = digits[--n];
        line.text[k++] = '\r';
        line.text[k++] = '\n';
        line.size = static_cast<unsigned char>(k);
    }
    return lines;
}();

} // namespace

TDxfPairWriter::TDxfPairWriter(int ver) : utf8_(ver != 0 && ver != 1) {}

void TDxfPairWriter::PaddedInt(long long v, int width) {
    char tmp[24];
    const int n = int(std::to_chars(tmp, tmp + sizeof tmp, v).ptr - tmp);
    for (int i = n; i < width; ++i)
        buf_.push_back(' ');
    buf_.AppendShort<sizeof tmp>(tmp, size_t(n));
}

void TDxfPairWriter::Code(int code) {
    if (code >= 0 && code < kTabledCodes) {
        const TCodeLine& line = kCodeLines[size_t(code)];
        buf_.AppendShort<sizeof line.text>(line.text, line.size);
        return;
    }
    PaddedInt(code, 3);
    EndLine();
}

void TDxfPairWriter::Int(int code, int v) {
    Code(code);
    PaddedInt(v, 6);
    EndLine();
}

void TDxfPairWriter::Int9(int code, int v) {
    Code(code);
    PaddedInt(v, 9);
    EndLine();
}

void TDxfPairWriter::Plain(int code, int v) {
    Code(code);
    PaddedInt(v, 0);
    EndLine();
}

void TDxfPairWriter::Real(int code, double v) {
    Code(code);
    if (!std::isfinite(v) && !Failed())
        error_ = QStringLiteral("A number that is not finite cannot be written to DXF (group %1)")
                     .arg(code);
    char out[48];
    buf_.AppendShort<sizeof out>(out, size_t(DxfRealChars(std::isfinite(v) ? v : 0.0, out)));
    EndLine();
}

void TDxfPairWriter::Handle(int code, quint64 h) {
    Code(code);
    char tmp[24];
    char* end = std::to_chars(tmp, tmp + sizeof tmp, h, 16).ptr;
    for (char* p = tmp; p != end; ++p)
        if (*p >= 'a') *p = char(*p - 'a' + 'A');
    buf_.AppendShort<sizeof tmp>(tmp, size_t(end - tmp));
    EndLine();
}

template <class Buffer>
void TDxfPairWriter::AppendText(Buffer& to, QStringView s) const {
    if (IsPlainAscii(s)) {
        for (QChar c : s)
            to.push_back(char(c.unicode()));
    } else if (utf8_) {
        AppendUtf8(to, s);
    } else {
        AppendCp932(to, s);
    }
}

void TDxfPairWriter::Text(int code, QStringView s) {
    Code(code);
    AppendText(buf_, s);
    EndLine();
}

void TDxfPairWriter::Keyword(int code, std::string_view s) {
    Code(code);
    AppendCaret(buf_, s.data(), qsizetype(s.size()));
    EndLine();
}

void TDxfPairWriter::Fixed(int code, std::string_view value) {
    const bool integer = (code >= 60 && code <= 99) || (code >= 170 && code <= 179) ||
                         (code >= 270 && code <= 299) || (code >= 370 && code <= 389);
    int v = 0;
    if (integer && std::from_chars(value.data(), value.data() + value.size(), v).ec == std::errc())
        Int(code, v);
    else
        Keyword(code, value);
}

void TDxfPairWriter::Encoded(int code, const QByteArray& value) {
    Code(code);
    AppendCaret(buf_, value.constData(), value.size());
    EndLine();
}

QByteArray TDxfPairWriter::EncodeText(QStringView s) const {
    std::string out;
    AppendText(out, s);
    return QByteArray::fromStdString(out);
}

bool TDxfPairWriter::DrainTo(QIODevice& out) {
    const bool ok = out.write(buf_.data(), qint64(buf_.size())) == qint64(buf_.size());
    buf_.clear();
    return ok;
}
