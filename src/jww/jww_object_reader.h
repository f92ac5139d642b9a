#pragma once

#include "jww/jww_archive_reader.h"
#include "jww/jww_entity_list.h"

#include <QByteArray>
#include <QVector>

#include <array>

// Reads the object stream that drawings and figures share: the entity list and the block
// definitions with their own entity lists. It knows no document: it fills the lists it is given.
// One reader serves one file; its class map runs on from the entity list into the definitions.
class TJwwObjectReader : public TJwwArchiveReader {
public:
    // maxPasses < 0 reads without limit; otherwise at most that many object passes (preview).
    TJwwObjectReader(ByteCursor& in, int jwVer, TJwwReadReport& report, int maxPasses);

    // The entity list into target; its order count becomes the list's length.
    bool ReadEntityList(const TJwwEntityList& target);
    // The block definitions into defs, defN their number (0 until the count is read).
    bool ReadBlockDefList(QVector<TEntJwwBlockDef>& defs, int& defN);

private:
    // Where a list's entities go; the drawing order fills as its objects are read.
    struct Target {
        TJwwEntityList list;
        int orderUsed = 0;
    };
    // Objects per kind, in type-code order.
    using KindCounts = std::array<qint64, kJwwEntityKinds>;
    struct ClassEntry {
        const char* name;
        void (TJwwObjectReader::*read)(Target& target, int type);
    };
    static const ClassEntry kClasses[kJwwEntityKinds];
    static constexpr int kNoClass = -1;
    static constexpr int kTagFailed = -2;

    bool LimitReached() const { return maxPasses >= 0 && passes >= maxPasses; }
    bool ReadClassName(QByteArray& name);
    int ReadTag();
    int TagFailed();
    bool ReadObjects(Target& target, qint64 n);
    bool CountObjects(Target& target, qint64 n, KindCounts& counts);
    bool ReadObjectList(Target& target, std::uint32_t count);
    template <class T>
    void ReadObject(Target& target, int type);
    bool ReadBlockDef(TEntJwwBlockDef& def, int position);
    bool ReadRecord(TEntJwwLine& r);
    bool ReadRecord(TEntJwwEnko& r);
    bool ReadRecord(TEntJwwTen& r);
    bool ReadRecord(TEntJwwMoji& r);
    bool ReadRecord(TEntJwwSunpo& r);
    bool ReadRecord(TEntJwwSolid& r);
    bool ReadRecord(TEntJwwBlock& r);
    void ReadTenTail(TEntJwwTen& r, double plainBairitsu);
    QString ReadText();

    int maxPasses;
    qint64 passes = 0;
    std::array<qint64, kJwwEntityKinds> classIndex{}; // per entity class, 0 = not yet introduced
    qint64 running = 1;                               // running object index of the archive
    KindCounts* counting = nullptr; // during a counting pass: what it has met; nothing is kept
};
