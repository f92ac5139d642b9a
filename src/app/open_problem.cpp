/*
 * Builds the text shown when a file fails to open. Checks on the file itself run first, in a fixed
 * order. Only a file that exists, is not a folder, opens and has bytes is blamed on its kind or
 * version.
 */
#include "app/open_problem.h"

#include "common/file_utils.h"
#include "render/jw_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// As the open dialog's filter names the kinds.
const char* const kKindNames[] = {
    "",
    QT_TRANSLATE_NOOP("TOpenProblem", "JW_CAD図面ファイル（.jwc）"),
    QT_TRANSLATE_NOOP("TOpenProblem", "JW_CAD図形ファイル（.jwk）"),
    QT_TRANSLATE_NOOP("TOpenProblem", "Jw_cad図面ファイル（.jww）"),
    QT_TRANSLATE_NOOP("TOpenProblem", "Jw_cad図形ファイル（.jws）"),
};

} // namespace

QString TOpenProblem::Reason(const QString& fn, int kind) {
    const QFileInfo info(fn);
    if (!info.exists()) return tr("ファイルが見つかりません。");
    if (info.isDir()) return tr("フォルダーです。図面のファイルを選んでください。");
    // With no kind, a name without an extension gets a different reason than one whose extension
    // is simply not a Jw_cad one.
    if (kind == kJwNone)
        return ExtOf(fn).isEmpty()
                   ? tr("拡張子がなく、内容からもJw_cadの図面とは分かりません。")
                   : tr("Jw_cadのファイルではありません（開けるのは .jww .jws .jwc .jwk "
                        "です）。");
    QFile file(fn);
    if (!file.open(QIODevice::ReadOnly))
        return tr("読み込めません（%1）。").arg(file.errorString());
    // An empty file opens without error, so its size is checked only after the open succeeds.
    if (file.size() == 0) return tr("空のファイルです。");
    return tr("%1ではないか、対応していない版のファイルです。")
        .arg(QCoreApplication::translate("TOpenProblem", kKindNames[kind]));
}

QString TOpenProblem::Message(const QString& fn, int kind) {
    return tr("次のファイルを開けませんでした：\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(fn), Reason(fn, kind));
}
