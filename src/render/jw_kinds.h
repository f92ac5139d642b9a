#pragma once

#include "render/jw_document.h"

#include <QString>

#include <array>
#include <memory>

// Jw_cad's four file kinds by extension, and the document class that reads each. A new document
// kind plugs in here: one row with its factory, and the window and the command-line tool open,
// draw and describe it.

// Numbered as the viewer counts the open document (JwType, 0 none).
enum TJwFileKind { kJwNone = 0, kJwJwc = 1, kJwJwk = 2, kJwJww = 3, kJwJws = 4 };

struct TJwKind {
    int kind;
    const char* ext;  // upper-cased, with the dot
    const char* name; // "jwc", "jwk", "jww" or "jws"
    const char* noun; // what a file of the kind is, in messages
    // A new empty document; imageFolder takes the images a drawing carries, "" lists them only.
    std::unique_ptr<TJwDocument> (*make)(const QString& imageFolder);
};

// The kind of a file by its extension, compared upper-cased; nullptr for any other extension.
const TJwKind* JwKindOf(const QString& path);
// The kind number of a file by its extension; kJwNone for any other extension.
int JwFileKindOf(const QString& path);
// The kind of a file to open: by its extension, or, for a file without one (as desktops hand
// over files they know by their first bytes), the first kind whose header check it passes;
// nullptr when neither tells.
const TJwKind* JwKindOfFile(const QString& path);

// A document of every kind, at index kind - 1.
using TJwDocuments = std::array<std::unique_ptr<TJwDocument>, 4>;
TJwDocuments MakeJwDocuments(const QString& imageFolder);
