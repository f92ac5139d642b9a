#pragma once

// JWW bytes made by hand, for what the documents' own writers (TJwwData::FileOut,
// TJwsData::FileOut) never write: damaged and truncated files, unusual class tags, escaped counts,
// strings in other forms, and the versions and values of other writers. The reader's tests, the
// hostile benchmark and the fuzz seeds build those with JwwTestWriter; valid drawings are built
// with the documents' builders, or filled in memory, and written by FileOut.

#include "jww/jws_data.h"
#include "jww/jww_data.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>

// Header tables as a drawing of the desktop program typically has them, for drawings that should
// render as such a drawing does: A3 paper, widths in 1/100 mm, 16 layer groups at 1/50 with every
// layer shown, a white background, pens 1..9 and 101..356, line types 2..9 and 16..19, random
// lines 11..15 and text types 1..10. Names and the memo are left to the caller.
void SetStandardTables(TJwwData& doc);

// Builds JWW file bytes in memory. Calls append in file order:
//
//     JwwTestWriter w(700);
//     w.Header(doc).Count(2).Line(a).Line(b);        // entity list
//     w.Count(1).BlockDef(def, 1).Line(c);          // block definitions and their entities
//     w.I32(1).Image("a.bmp.gz", JwwTestWriter::Gzip(data));
//
// Objects carry the class tags of the archive format: a class's first object introduces it by
// name unless another tag form is asked for; the writer keeps the class map as a reader does.
// Attributes take 15 or 13 bytes and the optional parts appear as the version stores them.
class JwwTestWriter {
public:
    enum class Tag {
        Auto,     // introduce the class the first time, then a short reference
        NewClass, // 0xFFFF, schema, name length and name (introduces the class again)
        Short,    // 0x8000 + class index
        Long,     // 0x7FFF and 0x80000000 + class index
    };

    explicit JwwTestWriter(int version = 700) : ver(version) {}

    int Version() const { return ver; }
    const QByteArray& Bytes() const { return out; }
    qsizetype Size() const { return out.size(); }
    // Writes the bytes to a file; false when that fails.
    bool Save(const QString& path) const;

    // Strings of entities, names and the memo are written as UTF-16 while this is set.
    JwwTestWriter& SetWide(bool on);

    JwwTestWriter& U8(int v);
    JwwTestWriter& U16(int v);
    JwwTestWriter& U32(std::uint32_t v);
    JwwTestWriter& I32(int v);
    JwwTestWriter& F64(double v);
    JwwTestWriter& Raw(const QByteArray& bytes);
    JwwTestWriter& Zeros(int n);
    // A count: a 16-bit word, or 0xFFFF and 32 bits when n needs it or escape is set.
    JwwTestWriter& Count(std::uint32_t n, bool escape = false);
    // An archive string in the current form (8-bit code page 932 or UTF-16).
    JwwTestWriter& Str(const QString& s);
    JwwTestWriter& Str8(const QByteArray& sjis);
    JwwTestWriter& WideStr(const QString& s);

    // The whole header from doc's Enthd and tables (empty tables write zero entries); the
    // version is the writer's.
    JwwTestWriter& Header(const TJwwData& doc);
    // The 452-byte header of a figure from doc's Enthd and group scales (missing groups write
    // 0); the version is the writer's. The entity list follows as in a drawing.
    JwwTestWriter& Header(const TJwsData& doc);

    // Object tags. ClassTag resolves a class by name and updates the class map; RefTag writes a
    // reference to any index, known or not (short, or long when it does not fit).
    JwwTestWriter& ClassTag(const char* name, Tag tag = Tag::Auto);
    JwwTestWriter& RefTag(std::uint32_t index, bool longForm = false);
    int ClassIndex(const char* name) const { return classes.value(name, 0); }

    JwwTestWriter& Line(const TEntJwwLine& r, Tag tag = Tag::Auto);
    JwwTestWriter& Enko(const TEntJwwEnko& r, Tag tag = Tag::Auto);
    JwwTestWriter& Ten(const TEntJwwTen& r, Tag tag = Tag::Auto);
    JwwTestWriter& Moji(const TEntJwwMoji& r, Tag tag = Tag::Auto);
    JwwTestWriter& Sunpo(const TEntJwwSunpo& r, Tag tag = Tag::Auto);
    JwwTestWriter& Solid(const TEntJwwSolid& r, Tag tag = Tag::Auto);
    JwwTestWriter& Block(const TEntJwwBlock& r, Tag tag = Tag::Auto);

    // A block definition's head: tag ("CDataList"), fixed part, the 8 extra bytes when dtime has
    // its top bit set, name and the entity count n. Its n entities follow.
    JwwTestWriter& BlockDef(const TEntJwwBlockDefFix& d, const QString& name, std::uint32_t n,
                            Tag tag = Tag::Auto);

    // One entry of the image section: name, size and data.
    JwwTestWriter& Image(const QString& name, const QByteArray& data);
    static QByteArray Gzip(const QByteArray& data);

private:
    JwwTestWriter& Fixed(const void* rec, std::size_t size);
    JwwTestWriter& TenRecord(const TEntJwwTen& r);
    JwwTestWriter& MojiRecord(const TEntJwwMoji& r);
    JwwTestWriter& Object(const char* name, Tag tag);

    int ver;
    bool wide = false;
    QByteArray out;
    QHash<QByteArray, int> classes; // class name -> class index
    int running = 1;                // running object index
};
