/*
 * Holds one document per drawing kind and the kind now open. Open finds the document for a file's
 * kind and reads the file into it through OpenJwDocument, running the window's own steps before
 * the read.
 */
#include "app/window_documents.h"

#include "app/ref_file.h"
#include "common/file_utils.h"

TWindowDocuments::TWindowDocuments(TJwDocuments docs, TDocumentView& view, const TAppPaths& paths,
                                   TSteps steps)
    : docs_(std::move(docs)), view_(view), paths_(paths), steps_(std::move(steps)) {}

TJwDocument* TWindowDocuments::Document(int kind) const {
    // Kinds number from 1, so kind k lives at docs_[k - 1].
    return kind == kJwNone ? nullptr : docs_[kind - 1].get();
}

QString TWindowDocuments::CurFileName() const {
    const TJwDocument* doc = Current();
    return doc ? doc->DrawingInfo().CurFileName : QString();
}

int TWindowDocuments::KindOf(const QString& fn) const {
    if (const int kind = JwFileKindOf(fn); kind != kJwNone) return kind;
    // A file that is missing, or whose extension names no known kind, is no drawing. Only files
    // without an extension go on to the documents' own checks, tried in kind order.
    if (!ExtOf(fn).isEmpty() || !FileThere(fn)) return kJwNone;
    for (int kind = kJwJwc; kind <= kJwJws; ++kind) {
        if (TJwDocument* doc = Document(kind); doc && doc->FileCheck(fn)) return kind;
    }
    return kJwNone;
}

TOpenResult TWindowDocuments::Open(const QString& fn) {
    const int kind = KindOf(fn);
    TJwDocument* doc = Document(kind);
    if (!doc) return TOpenResult::Unrecognised;
    TOpenSteps steps;
    // The window stops reading the documents before JwType, the reference variables and the
    // documents' data change.
    steps.beforeRead = [this, kind, &fn] {
        if (steps_.beforeChange) steps_.beforeChange();
        JwType = kind;
        RefFileOpen(fn);
        DataFree();
    };
    steps.partialRead = steps_.partialRead;
    return OpenJwDocument(*doc, fn, view_.att, Switches, view_.extents, steps);
}

void TWindowDocuments::DataFree() {
    for (const auto& doc : docs_) {
        if (doc) doc->DataFree();
    }
}

void TWindowDocuments::Close() {
    DataFree();
    docs_ = {};
}

void TWindowDocuments::GetRefFileName() {
    ref_file = ReadRefFileName(paths_.JwfFile());
}

void TWindowDocuments::RefFileOpen(const QString& drawing) {
    // With no reference file named, the view's variables stay as they were. Otherwise they are
    // cleared, and refilled only when the located file exists.
    if (ref_file.isEmpty()) return;
    const QString file = LocateRefFile(ref_file, drawing, paths_.ExeDir);
    view_.refVars.clear();
    if (FileThere(file)) view_.refVars = ReadRefVars(file);
}
