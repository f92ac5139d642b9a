/*
 * Works out where the program keeps its settings file and its per-process image folder, and clears
 * image folders left behind by ended instances. Resolve depends only on its arguments.
 * ForThisProgram gathers the real program path, whether its folder is writable, the standard
 * locations and the process id, and passes them to Resolve. TempRoot and RemoveOrphanedTempDirs
 * rely on TempDir ending in the instance folder with a trailing separator.
 */
#include "app/app_paths.h"

#include "common/file_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/types.h>

#include <cerrno>
#include <limits>
#endif

namespace {

const QString kJwfName = QStringLiteral("Jw_win.jwf");
const QString kTempName = QStringLiteral("TEMP");
const QString kInstancePrefix = QStringLiteral("rurozu-");

// Only an id that is certainly unused counts as ended; where that cannot be told, every
// process may still run.
bool ProcessMayRun(qint64 pid) {
#ifdef Q_OS_UNIX
    // Ids that are not positive, or that pid_t cannot hold, count as running, so their folders are
    // kept.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return true;
    // Signal 0 only checks for the process. Any failure other than ESRCH, such as a permission
    // error, still means the process may exist.
    return kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

} // namespace

TAppPaths TAppPaths::Resolve(const QString& exePath, bool exeDirWritable, const QString& configDir,
                             const QString& cacheDir, qint64 pid) {
    TAppPaths p;
    p.ExePath = exePath;
    p.ExeDir = DirOf(exePath);
    p.ConfigDir = AddDelim(configDir);
    // Process id 4242 gives the folder name rurozu-4242.
    const QString instance = kInstancePrefix + QString::number(pid);
    if (exeDirWritable) {
        p.IniFile = SwapExt(exePath, QStringLiteral(".ini"));
        p.TempDir = AddDelim(p.ExeDir + kTempName) + AddDelim(instance);
    } else {
        p.IniFile = p.ConfigDir + SwapExt(NameOf(exePath), QStringLiteral(".ini"));
        p.TempDir = AddDelim(AddDelim(cacheDir) + kTempName) + AddDelim(instance);
    }
    return p;
}

TAppPaths TAppPaths::ForThisProgram() {
    const QString exePath = QCoreApplication::applicationFilePath();
    const bool writable = QFileInfo(QFileInfo(exePath).absolutePath()).isWritable();
    return Resolve(exePath, writable,
                   QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                   QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
                   QCoreApplication::applicationPid());
}

QString TAppPaths::JwfFile() const {
    for (const QString& candidate : {ExeDir + kJwfName, ConfigDir + kJwfName}) {
        if (FileThere(candidate)) return candidate;
    }
    return {};
}

QString TAppPaths::TempRoot() const {
    // Drops the trailing separator so that DirOf returns the folder above the instance folder;
    // .../TEMP/rurozu-42/ gives .../TEMP/.
    return DirOf(TempDir.chopped(1));
}

void TAppPaths::RemoveOrphanedTempDirs() const {
    static const QRegularExpression instance(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(kInstancePrefix) + QStringLiteral("([1-9][0-9]{0,18})")));
    const QFileInfoList entries =
        QDir(TempRoot()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch m = instance.match(entry.fileName());
        if (!m.hasMatch() || ProcessMayRun(m.captured(1).toLongLong())) continue;
        QDir(entry.filePath()).removeRecursively();
    }
}
