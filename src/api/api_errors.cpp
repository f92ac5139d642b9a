/*
 * Builds the library's Error values from Qt strings, each kind with its own fixed wording around
 * the path and the reason it is given. OpenProblem runs the drawing-file check and turns any
 * problem it finds into an error, or returns none when the file opens.
 */
#include "api/api_errors.h"

#include "render/drawing_file_check.h"

namespace rurozu_api {

rurozu::Error MakeError(rurozu::ErrorKind kind, const QString& message) {
    return rurozu::Error(kind, message.toStdString());
}

std::optional<rurozu::Error> OpenProblem(const QString& path) {
    const TDrawingFileCheck check = CheckDrawingFileOpens(path);
    if (check.problem == TFileProblem::None) return std::nullopt;
    // An extension that names no known kind gives UnknownFormat, and every other problem the check
    // reports becomes CannotOpen, keeping the check's message.
    return MakeError(check.problem == TFileProblem::UnknownKind ? rurozu::ErrorKind::UnknownFormat
                                                                : rurozu::ErrorKind::CannotOpen,
                     check.message);
}

rurozu::Error NotADrawing(const QString& path, const char* noun) {
    return MakeError(rurozu::ErrorKind::NotADrawing,
                     QStringLiteral("%1 is not a %2 of a known version").arg(path, noun));
}

rurozu::Error Damaged(const QString& path, const QString& why) {
    return MakeError(rurozu::ErrorKind::Damaged,
                     QStringLiteral("%1 is damaged (%2)").arg(path, why));
}

rurozu::Error CannotWrite(const QString& path, const QString& why) {
    return MakeError(rurozu::ErrorKind::CannotWrite,
                     QStringLiteral("cannot write %1: %2").arg(path, why));
}

rurozu::Error InvalidArgument(const QString& why) {
    return MakeError(rurozu::ErrorKind::InvalidArgument, why);
}

} // namespace rurozu_api
