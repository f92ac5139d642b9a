#pragma once

#include <QString>
#include <QTextStream>

class TJwDocument;

// Writes the DOS-era document doc (a JWC drawing or a JWK symbol) upgraded to a JWS figure when
// figure, else to a JWW drawing, as outPath in version, replacing outPath only by a complete file.
// Tells err what the newer format could not carry, one line each. False when doc is of a newer
// kind, when building the upgrade failed or when outPath cannot be written; why then says so.
bool WriteUpgraded(const TJwDocument& doc, bool figure, const QString& outPath, int version,
                   QTextStream& err, QString& why);
