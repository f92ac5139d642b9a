#pragma once

#include "jww/jww_archive_writer.h"
#include "jww/jww_entity_list.h"

#include <QVector>

#include <array>
#include <functional>

// Writes the object stream that drawings and figures share, mirroring TJwwObjectReader: the
// entity list and the referenced block definitions with their own entity lists. One writer
// serves one file; its class map runs on from the entity list into the definitions.
class TJwwObjectWriter : public TJwwArchiveWriter {
public:
    // The number a block reference or definition is written with (ChangeBlockNo).
    using BlockNumber = std::function<Cardinal(Cardinal)>;

    // docVer is the version the document was read from: dimensions with the extended parts of
    // newer files are split into plain objects for older targets.
    TJwwObjectWriter(ByteSink& out, int ver, int opt, QString& error, int docVer,
                     BlockNumber blockNumber);

    void WriteEntityList(const TJwwConstEntityList& list);
    // Only the referenced definitions are written, numbered by blockNumber.
    void WriteBlockDefList(QVector<TEntJwwBlockDef>& defs, int defN);

private:
    enum Class { kSen, kEnko, kTen, kMoji, kSunpou, kSolid, kBlock, kList, kClassCount };

    void WriteObjects(const TJwwConstEntityList& list);
    qint64 ObjectCount(const TJwwConstEntityList& list) const;
    bool Splits(const TEntJwwSunpo& r) const;
    void WriteClassTag(Class c);
    template <class T>
    void WriteObject(Class c, const T& r);
    void WriteBlockDef(TEntJwwBlockDef& def);

    void Fields(const TEntJwwLine& r);
    void Fields(const TEntJwwEnko& r);
    void Fields(const TEntJwwTen& r);
    void Fields(const TEntJwwMoji& r);
    void Fields(const TEntJwwSunpo& r);
    void Fields(const TEntJwwSolid& r);
    void Fields(const TEntJwwBlock& r);
    void MojiFields(const TEntJwwMoji& r, const QString& str);
    // The record's bytes from the end of its attribute up to size.
    template <class T>
    void Rest(const T& r, std::size_t size);

    int docVer;
    BlockNumber blockNumber;
    std::array<qint64, kClassCount> classIndex{}; // 0 = not yet introduced
    qint64 running = 1;                           // running object index of the archive
};
