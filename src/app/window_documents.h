#pragma once

#include "app/app_paths.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QString>

#include <functional>

// The window's documents, one for each kind, the kind open, and the one sequence that opens a
// file into them: the check, emptying every document, the read (a damaged file keeps what was
// read, and the user hears of it), the reference file of user text variables looked for beside
// the drawing, and the pens, line types, layers and extents of the drawing into the window's
// document view.
class TWindowDocuments {
public:
    // What the window does at the steps of an open.
    struct TSteps {
        // The file passed the check: the documents and the document view are about to change,
        // so nothing may read them any more (the render in progress stops).
        std::function<void()> beforeChange;
        // The file was damaged; what could be read is open.
        std::function<void()> partialRead;
    };

    TWindowDocuments(TJwDocuments docs, TDocumentView& view, const TAppPaths& paths, TSteps steps);

    // The document of a kind, or null for JwNone and for a kind without one.
    TJwDocument* Document(int kind) const;
    // The open document, or null.
    TJwDocument* Current() const { return Document(JwType); }
    // The file the open document was read from; "" while none is open.
    QString CurFileName() const;

    // The kind fn is taken for: by its extension, and a file without one (file managers hand
    // over the drawings they know by their first bytes) by the first document whose check
    // accepts it; kJwNone for anything else.
    int KindOf(const QString& fn) const;
    // Opens fn into the document of its kind. A file of no kind, a kind without a document or a
    // file that fails its kind's check changes nothing and gives Unrecognised.
    TOpenResult Open(const QString& fn);
    // Empties every document and lets them go, as the window closes.
    void Close();

    // The reference file named in Jw_cad's settings file, and its user text variables, found
    // beside drawing (or beside the program while there is none), into the document view.
    void GetRefFileName();
    void RefFileOpen(const QString& drawing);

    int JwType = kJwNone;
    // The colour and line-type switches, the ones the command-line tool renders with.
    TViewSwitches Switches;
    QString ref_file;

private:
    void DataFree();

    TJwDocuments docs_;
    TDocumentView& view_;
    TAppPaths paths_;
    TSteps steps_;
};
