#pragma once

#include <QString>

// Whether a file named by a user can be opened as a drawing, and if not, why, in the words the
// command-line tool and the library both use.

enum class TFileProblem {
    None,
    UnknownKind, // neither the extension nor the first bytes name a kind with a reader
    CannotOpen,  // missing, not a file, or unreadable
};

struct TDrawingFileCheck {
    TFileProblem problem = TFileProblem::None;
    QString message; // empty when there is no problem
};

// The check before a read: a kind for path (JwKindOfFile) and a file that opens for reading.
TDrawingFileCheck CheckDrawingFileOpens(const QString& path);
