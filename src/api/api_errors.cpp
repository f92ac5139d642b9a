#include "api/api_errors.h"

#include "cli/command_support.h"

#include <QTextStream>

namespace rurozu_api {

namespace {

// The command-line tool's messages begin with its name and end with a line break.
QString WithoutProgramName(QString message) {
    static const QString kPrefix = QStringLiteral("rurozu-cli: ");
    if (message.startsWith(kPrefix)) message.remove(0, kPrefix.size());
    return message.trimmed();
}

} // namespace

rurozu::Error MakeError(rurozu::ErrorKind kind, const QString& message) {
    return rurozu::Error(kind, message.toStdString());
}

std::optional<rurozu::Error> OpenProblem(const QString& path) {
    QString said;
    QTextStream err(&said);
    const int code = CheckDrawingFile(path, err);
    if (code == kExitOk) return std::nullopt;
    err.flush();
    return MakeError(code == kExitUsage ? rurozu::ErrorKind::UnknownFormat
                                        : rurozu::ErrorKind::CannotOpen,
                     WithoutProgramName(said));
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
