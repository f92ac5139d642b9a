#pragma once

#include <QString>

// Jw_cad's four file kinds, numbered as the viewer counts the open document (0 none).
enum TJwFileKind { kJwNone = 0, kJwJwc = 1, kJwJwk = 2, kJwJww = 3, kJwJws = 4 };

// The kind of a file by its extension, compared upper-cased; kJwNone for any other extension.
int JwFileKindOf(const QString& path);
// "jwc", "jwk", "jww" or "jws"; empty for kJwNone.
const char* JwFileKindName(int kind);
