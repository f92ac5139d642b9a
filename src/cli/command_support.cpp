#include "cli/command_support.h"

#include "render/drawing_file_check.h"

int UsageError(const QString& message, const char* usage, QTextStream& err) {
    err << "rurozu-cli: " << message << "\nusage: " << usage << '\n';
    return kExitUsage;
}

int CheckDrawingFile(const QString& path, QTextStream& err) {
    const TDrawingFileCheck check = CheckDrawingFileOpens(path);
    if (check.problem == TFileProblem::None) return kExitOk;
    err << "rurozu-cli: " << check.message << '\n';
    return check.problem == TFileProblem::UnknownKind ? kExitUsage : kExitCannotOpen;
}
