#pragma once

#include "jww/byte_cursor.h"
#include "jww/jww_data.h"
#include "jww/jww_version.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstddef>
#include <tuple>

// Internal to the JWW document: reads one file's bytes into a TJwwData. One reader serves one
// read; its class map is shared by the entity list and the block definitions.

inline constexpr char kJwwFileIoError[] = "File I/O Error";
inline constexpr char kJwwHeaderError[] = "JWW-Header Error";
inline constexpr char kJwwVersionError[] = "JWW-Version Error";

// Opens the file for a cursor; false when it cannot be read or is too large to be a drawing.
bool OpenJwwFile(const QString& FName, QFile& f);

// Where one list's entities go: the drawing or one block definition.
template <class T>
struct EntitySlots {
    QVector<T>* a;
    int* n;
};

struct EntityTarget {
    std::tuple<EntitySlots<TEntJwwLine>, EntitySlots<TEntJwwEnko>, EntitySlots<TEntJwwTen>,
               EntitySlots<TEntJwwMoji>, EntitySlots<TEntJwwSunpo>, EntitySlots<TEntJwwSolid>,
               EntitySlots<TEntJwwBlock>>
        kinds;
    QVector<TEntJwwNo>* order;
    int orderUsed = 0;
    int step = 0; // growth step of the arrays
};

class TJwwReader {
public:
    // maxPasses < 0 reads without limit; otherwise at most that many object passes (preview).
    TJwwReader(TJwwData& doc, ByteCursor& in, int maxPasses);

    bool ReadHeader();
    bool ReadEntityList();
    bool ReadBlockDefList();
    bool ReadImageSection();
    // False when some read ran past the end, even one whose object was kept.
    bool CheckComplete();

private:
    bool LimitReached() const { return maxPasses >= 0 && passes >= maxPasses; }
    bool Fail(const char* text);
    bool Has(JwwFeature f) const { return JwwHas(doc.Enthd.jwVer, f); }
    int AttrSize() const { return Has(JwwFeature::Attr15) ? 15 : 13; }

    QString ReadStr();
    QString ReadStrClean();

    // header, in file order
    void SizeTables();
    void ReadLayerTables();
    void ReadPrintAndGrid();
    void ReadNames();
    void ReadViews();
    void ReadPenTables();
    void ReadSwitches();
    void ReadExtendedTables();
    void ReadTextSettings();

    // objects
    struct ClassEntry {
        const char* name;
        void (TJwwReader::*read)(EntityTarget& target, int type);
    };
    static const ClassEntry kClasses[7];
    bool ReadClassName(QByteArray& name);
    static constexpr int kNoClass = -1;
    static constexpr int kTagFailed = -2;
    int ReadTag();
    int TagFailed();
    bool ReadObjects(EntityTarget& target, qint64 n);
    bool ReadObjectList(EntityTarget& target, std::uint32_t count, int& n);
    template <class T>
    void ReadObject(EntityTarget& target, int type);
    bool ReadBlockDef(TEntJwwBlockDef& def, int position);
    qint64 BoundedCount(std::uint32_t count, qint64 minBytes, bool& clamped) const;
    bool ReadRaw(void* dst, std::size_t offset, std::size_t size);
    template <class T>
    bool ReadFixed(T& rec, std::size_t size);
    bool ReadRecord(TEntJwwLine& r);
    bool ReadRecord(TEntJwwEnko& r);
    bool ReadRecord(TEntJwwTen& r);
    bool ReadRecord(TEntJwwMoji& r);
    bool ReadRecord(TEntJwwSunpo& r);
    bool ReadRecord(TEntJwwSolid& r);
    bool ReadRecord(TEntJwwBlock& r);
    void ReadTenTail(TEntJwwTen& r, double plainBairitsu);

    // images
    bool ReadImage(TBindImageType& image);

    TJwwData& doc;
    ByteCursor& in;
    int maxPasses;
    qint64 passes = 0;
    std::array<qint64, 7> classIndex{}; // per entity class, 0 = not yet introduced
    qint64 running = 1;                 // running object index of the archive
};
