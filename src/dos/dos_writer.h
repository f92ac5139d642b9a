#pragma once

#include "dos/dos_header_fields.h"
#include "dos/jwc_records.h"
#include "io/byte_sink.h"

#include <QString>
#include <QStringList>

// What the writers of JWC drawings and JWK symbols share: the text header blocks, the records
// (pens and line types normalised on the way out, the document keeping its own) and the text
// cleaning. Numbers are written with "." whatever the locale, so that the comma-separated
// blocks read back.

// A text as it is written, and kept in the document: without control characters, and a picture
// of the drawing's folder ("^@BM%temp%…") as a plain picture name ("^@BM…").
QString DosCleanText(const QString& s);

class TDosWriter {
public:
    // Header block 1: identifier (40 bytes), comments (32 each), 95 blanks and a line feed.
    void IdentBlock(const QString& jwID, const QString& comment1, const QString& comment2);
    // A block of the values visit(f) hands to f(kind, field), addresses taken from addresses in
    // turn: joined by ",", a NUL after the last, padded with blanks to 199 bytes and a line feed.
    // False when the values do not fit.
    template <class Visit>
    bool FieldBlock(Visit visit, const QStringList& addresses = {}) {
        QStringList values;
        int address = 0;
        visit([&](TParaKind kind, const auto& field) {
            values << (kind == TParaKind::Address ? addresses.value(address++) : Text(field));
        });
        return ParaBlock(values);
    }

    // The records with their coordinates divided by unit (formed in double precision).
    void Line(const TEntJwcLine& e, double unit);
    void Arc(const TEntJwcArc2& e, double unit);
    void Moji(const TEntJwcMoji2& e, double unit, std::uint16_t word16, std::uint16_t word18);
    void Ten(const TEntJwcTen& e, double unit);
    // The texts' strings in order, each with its NUL.
    void Pool(const QVector<TEntJwcMoji2>& texts, int n);
    // One stored coordinate: v divided by unit, as a Single.
    void Coordinate(float v, double unit);

    ByteSink out;

private:
    static QString Text(int v);
    static QString Text(float v);
    bool ParaBlock(const QStringList& values);
};

// The pool bytes of a text: its Shift-JIS length and its NUL.
int DosPoolBytes(const QString& s);
