#pragma once

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the harnesses that take any of the four kinds share: the kind an input is, by its magic,
// as a file would be opened by the extension its magic belongs to.

struct FuzzKind {
    const char* ext; // as the file would be named, with the dot
};

inline constexpr FuzzKind kFuzzJww{".jww"}, kFuzzJws{".jws"}, kFuzzJwc{".jwc"}, kFuzzJwk{".jwk"};

// The kind whose check accepts bytes, or nullptr.
inline const FuzzKind* FuzzKindOf(const QByteArray& bytes) {
    if (TJwwData().FileCheckBytes(bytes)) return &kFuzzJww;
    if (TJwsData().FileCheckBytes(bytes)) return &kFuzzJws;
    if (TJwcData().FileCheckBytes(bytes)) return &kFuzzJwc;
    if (TJwkData().FileCheckBytes(bytes)) return &kFuzzJwk;
    return nullptr;
}

inline QByteArray FuzzBytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// bytes as the whole of the file at path.
inline bool WriteFuzzFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
