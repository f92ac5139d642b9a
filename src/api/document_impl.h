#pragma once

#include "rurozu/document.h"

#include "common/clean_exit.h"
#include "render/jw_document.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QString>

#include <memory>
#include <mutex>
#include <string>

// An open drawing behind a rurozu::Document: the document of its kind, what shows it, and the
// private folder that holds the pictures it unpacked (and its bytes, when it came from memory),
// removed with it.
struct rurozu::Document::Impl {
    const TJwKind* kind = nullptr;
    QString source; // the file read
    std::string path;
    std::string readError;
    std::unique_ptr<TTempFolder> folder;
    std::unique_ptr<TJwDocument> doc;
    TDocumentView view;
    // Writing a drawing in its own format repacks its pictures in the document.
    mutable std::mutex writing;
};

namespace rurozu_api {

inline QString ToQt(const std::string& s) {
    return QString::fromStdString(s);
}

inline std::string ToStd(const QString& s) {
    return s.toStdString();
}

} // namespace rurozu_api
