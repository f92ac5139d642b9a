/*
 * Finds the reference file's name in the settings file, locates that file on disk, and reads its
 * tab-separated variables. Both reads go through ForEachLine, which decodes each line from code
 * page 932 and stops as soon as the visitor returns false.
 */
#include "app/ref_file.h"

#include "common/cp932.h"
#include "common/file_utils.h"
#include "common/string_utils.h"

#include <QDir>
#include <QFile>

namespace {

// Lines of a code page 932 text file; reading stops quietly at the first I/O error.
template <typename Visit>
void ForEachLine(const QString& path, Visit visit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // A line read here still holds its newline and so is never empty; an empty result means
        // nothing could be read, and stopping keeps the loop from spinning on it.
        if (line.isEmpty()) return;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (!visit(Cp932::Decode(line))) return;
    }
}

// Trims blanks and control characters, as Jw_cad's settings reader does.
QString TrimCtrl(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    // Every code unit up to 0x20, spaces and control characters alike, counts as a blank.
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

} // namespace

QString ReadRefFileName(const QString& jwfPath) {
    QString name;
    if (jwfPath.isEmpty()) return name;
    ForEachLine(jwfPath, [&name](const QString& raw) {
        // Upper-casing first lets the key match in any case, and it is also why the returned name
        // is upper-case.
        const QString line = TrimCtrl(UpperStr(raw));
        if (line.startsWith(QLatin1String("END"))) return false;
        // Both spellings are tried, with and without a space before the equals sign; any blanks
        // after it are trimmed from the value.
        for (const QLatin1String key : {QLatin1String("REF_FILE ="), QLatin1String("REF_FILE=")}) {
            if (line.startsWith(key)) {
                name = TrimCtrl(line.mid(key.size()));
                return false;
            }
        }
        return true;
    });
    return name;
}

QString LocateRefFile(const QString& refFile, const QString& curFileName, const QString& exeDir) {
    QString folder = DirOf(refFile);
    if (folder.isEmpty()) folder = curFileName.isEmpty() ? exeDir : DirOf(curFileName);
    const QString name = NameOf(refFile);
    const QString exact = folder + name;
    if (FileThere(exact)) return exact;
    // When the exact name is absent, the folder is listed in name order and the first name that is
    // equal but for case is taken; if none is found, the exact path is returned anyway.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0) return folder + file;
    }
    return exact;
}

TRefVars ReadRefVars(const QString& path) {
    TRefVars vars;
    ForEachLine(path, [&vars](const QString& line) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0) return true;
        const QString name = line.left(tab);
        if (name.isEmpty() || DelSpaces(name) != name || !name.startsWith(QLatin1String("%%")))
            return true;
        vars.append({name, DelCtrl(line.mid(tab + 1))});
        return true;
    });
    return vars;
}
