#pragma once

#include <QStringList>

class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

// DOS-era drawings (.jwc) and symbols (.jwk) rebuilt as JWW drawings or JWS figures through the
// newer documents' builders, so that old archives open and convert with everything the newer
// formats offer. The upgraded document draws as the old one does: its coordinates are the same
// drawing millimetres (a symbol's stored units divided by its scale), on the same layers of the
// same groups with their names, states and scales, in the same pens and line types where the
// newer format has them (pen 1 and the solid line otherwise), texts of the same types, sizes and
// writing direction, and the virtual points as temporary points. A figure keeps only what its
// format holds: group scales, text types and entities.
//
// dst is emptied and built anew. Each line added to losses says what the newer document could
// not carry, for the user to read; none when everything was carried. False when a builder
// failed (memory ran out); dst then holds what was built.
bool UpgradeDosDocument(const TJwcData& src, TJwwData& dst, QStringList& losses);
bool UpgradeDosDocument(const TJwcData& src, TJwsData& dst, QStringList& losses);
bool UpgradeDosDocument(const TJwkData& src, TJwwData& dst, QStringList& losses);
bool UpgradeDosDocument(const TJwkData& src, TJwsData& dst, QStringList& losses);
