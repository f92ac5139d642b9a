#include "app/app_paths.h"

#include "common/file_utils.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kJwfName = QStringLiteral("Jw_win.jwf");
const QString kTempName = QStringLiteral("TEMP");

} // namespace

TAppPaths TAppPaths::Resolve(const QString& exePath, bool exeDirWritable, const QString& configDir,
                             const QString& cacheDir, qint64 pid) {
    TAppPaths p;
    p.ExePath = exePath;
    p.ExeDir = DirOf(exePath);
    p.ConfigDir = AddDelim(configDir);
    const QString instance = QStringLiteral("rurozu-%1").arg(pid);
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
    return DirOf(TempDir.chopped(1));
}
