#pragma once

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Builds JWC and JWK file bytes in memory for tests: the header blocks from the values given as
// text, then the tables, records, string pool and names of a document, in file order. Values
// are written as the DOS program wrote them; tests change the text of a block to write others.
class JwcTestWriter {
public:
    // The header blocks 2 to 4 of doc's Enthd as text ("v0,v1,…"), padded to 200 bytes with NUL.
    static QString Block2(const TEntJwcHeader& h);
    static QString Block3(const TEntJwcHeader& h);
    static QString Block4(const TEntJwcHeader& h);

    // The whole file of doc; texts get consecutive pool addresses from sBufAdr1 (empty ones take
    // no pool), and the header's counts and sBufAdr2 are taken from the tables. blocks replaces the
    // text of blocks 2..4 when given.
    static QByteArray File(const TJwcData& doc, const QStringList& blocks = {});

    // Block 2 of a symbol's header as text.
    static QString JwkBlock2(const TEntJwkHeader& h);
    // The whole file of a symbol: texts get consecutive pool positions from 0 (empty ones take no
    // pool), the counts and strSpace are taken from the tables; block2 replaces the text of block
    // 2 when given. Coordinates are written as they are held.
    static QByteArray JwkFile(const TJwkData& doc, const QString& block2 = QString());
};
