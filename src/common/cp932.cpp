#include "common/cp932.h"

#include <iconv.h>

#include <bit>
#include <cerrno>

namespace {

constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t kDefaultChar = 0x30FB; // Windows' default character for code page 932
constexpr char kDefaultByte = '?';

// Single bytes that Windows maps and glibc rejects; they convert both ways.
struct WindowsExtra {
    unsigned char byte;
    char16_t unit;
};
constexpr WindowsExtra kWindowsExtras[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// One iconv descriptor, opened once per thread and closed when the thread (or program) ends.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts until the input is used up or a byte sequence fails; false on failure, with
    // the pointers at the failing input.
    bool Run(const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        char* p = const_cast<char*>(in); // iconv's signature lacks const; it does not write
        const size_t r = iconv(cd_, &p, &inLeft, &out, &outLeft);
        in = p;
        return r != static_cast<size_t>(-1);
    }
    void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t cd_;
};

Converter& Decoder() {
    thread_local Converter c(kUtf16, "CP932");
    return c;
}

Converter& Encoder() {
    thread_local Converter c("CP932", kUtf16);
    return c;
}

bool IsAscii(const char* data, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80) return false;
    return true;
}

bool IsAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The character Windows gives for the undecodable bytes at in[0..left), and how many bytes it
// takes: a Windows-only single byte, or U+30FB for one byte or for a lead byte with its trail.
char16_t DecodeFailure(const unsigned char* in, size_t left, size_t& used) {
    used = 1;
    for (const WindowsExtra& e : kWindowsExtras)
        if (e.byte == in[0]) return e.unit;
    if (Cp932::IsLeadByte(in[0]) && left >= 2 && Cp932::IsTrailByte(in[1])) used = 2;
    return kDefaultChar;
}

// The byte for the unencodable character at in[0..left) and how many UTF-16 units it takes.
char EncodeFailure(const char16_t* in, size_t left, size_t& used) {
    used = 1;
    for (const WindowsExtra& e : kWindowsExtras)
        if (e.unit == in[0]) return static_cast<char>(e.byte);
    if (QChar::isHighSurrogate(in[0]) && left >= 2 && QChar::isLowSurrogate(in[1])) used = 2;
    return kDefaultByte;
}

} // namespace

namespace Cp932 {

QString Decode(const char* data, qsizetype size) {
    if (size <= 0) return {};
    if (IsAscii(data, size)) return QString::fromLatin1(data, size);

    // Every character of code page 932 is one UTF-16 unit, made of one or two bytes.
    QString out(size, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* dst = begin;
    const char* in = data;
    size_t inLeft = static_cast<size_t>(size);
    Converter& conv = Decoder();
    if (conv.ok()) conv.Reset();
    while (inLeft > 0) {
        char* out8 = reinterpret_cast<char*>(dst);
        size_t outLeft = static_cast<size_t>(begin + size - dst) * 2;
        const bool done = conv.ok() && conv.Run(in, inLeft, out8, outLeft);
        dst = reinterpret_cast<char16_t*>(out8);
        if (done || inLeft == 0) break;
        if (conv.ok() && errno == E2BIG) break; // cannot happen: the output is sized for it
        // iconv stopped at an undecodable byte (or is missing: then ASCII passes on its own)
        const auto* bytes = reinterpret_cast<const unsigned char*>(in);
        size_t used = 1;
        *dst++ = bytes[0] < 0x80 ? char16_t(bytes[0]) : DecodeFailure(bytes, inLeft, used);
        in += used;
        inLeft -= used;
    }
    out.truncate(dst - begin);
    return out;
}

QByteArray Encode(const QString& s) {
    if (IsAscii(s)) return s.toLatin1();
    QByteArray out(s.size() * 2, Qt::Uninitialized);
    out.truncate(EncodeInto(s, out.data()));
    return out;
}

qsizetype EncodeInto(QStringView s, char* out) {
    // A UTF-16 unit becomes at most two bytes.
    const qsizetype capacity = s.size() * 2;
    char* const begin = out;
    char* dst = begin;
    const char* in = reinterpret_cast<const char*>(s.utf16());
    size_t inLeft = static_cast<size_t>(s.size()) * 2;
    Converter& conv = Encoder();
    if (conv.ok()) conv.Reset();
    while (inLeft > 0) {
        size_t outLeft = static_cast<size_t>(begin + capacity - dst);
        const bool done = conv.ok() && conv.Run(in, inLeft, dst, outLeft);
        if (done || inLeft == 0) break;
        if (conv.ok() && errno == E2BIG) break; // cannot happen: the output is sized for it
        // iconv stopped at an unencodable character (or is missing: then ASCII passes alone)
        const auto* units = reinterpret_cast<const char16_t*>(in);
        size_t used = 1;
        *dst++ = units[0] < 0x80 ? char(units[0]) : EncodeFailure(units, inLeft / 2, used);
        in += used * 2;
        inLeft -= used * 2;
    }
    return dst - begin;
}

} // namespace Cp932
