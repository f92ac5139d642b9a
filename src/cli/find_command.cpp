/*
 * Searches the texts of drawings for a pattern and prints each hit as one compact JSON object per
 * line. RunFind builds the TTextPattern from the first positional argument and expands each
 * remaining argument into drawings with DrawingsOf. It then calls FindIn for each drawing, which
 * reads it, collects its items, asks FindTexts for the matching ones and prints them through
 * HitJson. A hit counter and a trouble flag are shared across all drawings, and the exit code is
 * chosen from them at the end, with trouble taking precedence.
 */
#include "cli/find_command.h"

#include "cli/command_support.h"
#include "render/drawing_items.h"
#include "render/jw_kinds.h"
#include "render/layer_table.h"
#include "render/text_search.h"

#include <QCommandLineParser>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

const char kUsage[] = "rurozu-cli find [--regex] PATTERN FILE_OR_FOLDER...";
// The exit codes follow grep: found, nothing found, or a usage error or unreadable drawing.
constexpr int kExitFound = 0, kExitNotFound = 1, kExitTrouble = 2;

// The drawings an argument names: itself, or those below a folder, sorted so that the output
// is the same from run to run.
QStringList DrawingsOf(const QString& arg) {
    // An argument that is not a folder is returned as is, even when it is not a drawing. FindIn
    // then reports it through CheckDrawingFile.
    if (!QFileInfo(arg).isDir()) return {arg};
    QStringList files;
    QDirIterator it(arg, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        // Inside folders, files of no known kind are skipped silently rather than counted as
        // trouble.
        if (JwKindOf(f)) files << f;
    }
    // QDirIterator yields files in no fixed order, so the list is sorted here.
    files.sort();
    return files;
}

QJsonObject HitJson(const QString& path, const TDrawingItem& item, const TLayerTable& table) {
    // item.layer packs both numbers as group * kLayersPerGroup + layer, and the division and
    // remainder take them apart to index the table.
    const int group = item.layer / kLayersPerGroup, layer = item.layer % kLayersPerGroup;
    QJsonObject o;
    o.insert(QStringLiteral("file"), path);
    o.insert(QStringLiteral("stored"), item.stored);
    o.insert(QStringLiteral("displayed"), item.displayed);
    o.insert(QStringLiteral("x"), item.x1);
    o.insert(QStringLiteral("y"), item.y1);
    o.insert(QStringLiteral("group"), group);
    o.insert(QStringLiteral("layer"), layer);
    o.insert(QStringLiteral("groupName"), table.groups[group].name);
    o.insert(QStringLiteral("layerName"), table.groups[group].layers[layer].name);
    // These two keys appear only when they apply, so a plain text outside any block has neither.
    if (item.kind == TItemKind::Dimension) o.insert(QStringLiteral("dimension"), true);
    if (!item.blockName.isEmpty()) o.insert(QStringLiteral("block"), item.blockName);
    return o;
}

// Prints the hits of one drawing; false when it could not be read at all.
bool FindIn(const QString& path, const TTextPattern& pattern, int& hits, QTextStream& out,
            QTextStream& err) {
    // CheckDrawingFile prints its own message, so only the failure is passed up here.
    if (CheckDrawingFile(path, err) != kExitOk) return false;
    const TJwKind& kind = *JwKindOfFile(path);
    // No folder is given for pictures, since searching needs only the texts.
    const std::unique_ptr<TJwDocument> doc = kind.make(QString());
    if (!doc->FileCheck(path)) {
        err << "rurozu-cli: " << path << " is not a " << kind.noun << " of a known version\n";
        return false;
    }
    // A damaged drawing is only a warning: its hits are still printed and true is returned, so it
    // does not set trouble.
    if (!doc->FileIn(path))
        err << "rurozu-cli: warning: " << path << " is damaged (" << doc->LastError()
            << "); searching what could be read\n";
    const std::vector<TDrawingItem> items = DrawingItemsOf(*doc, TRefVars());
    const TLayerTable table = LayerTableOf(*doc);
    // FindTexts returns indices into items, and each one is printed and counted as it comes.
    for (const std::size_t i : FindTexts(items, pattern)) {
        out << QJsonDocument(HitJson(path, items[i], table)).toJson(QJsonDocument::Compact) << '\n';
        ++hits;
    }
    return true;
}

} // namespace

int RunFind(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption regexOption(
        QStringLiteral("regex"),
        QStringLiteral("PATTERN is a regular expression (Perl syntax) instead of a string "
                       "matched regardless of case."));
    parser.addOption(regexOption);
    parser.addPositionalArgument(QStringLiteral("PATTERN"), QStringLiteral("What to find."));
    parser.addPositionalArgument(QStringLiteral("FILE_OR_FOLDER"),
                                 QStringLiteral("Drawings, or folders to search for them."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    QStringList positional = parser.positionalArguments();
    if (positional.size() < 2)
        return UsageError(QStringLiteral("find takes a pattern and drawings or folders"), kUsage,
                          err);
    QString why;
    const std::optional<TTextPattern> pattern =
        TTextPattern::Make(positional.takeFirst(), parser.isSet(regexOption), why);
    if (!pattern) return UsageError(why, kUsage, err);

    int hits = 0;
    bool trouble = false;
    // Every argument is searched even after one failed, so one unreadable drawing does not hide
    // hits in the others.
    for (const QString& arg : positional)
        for (const QString& path : DrawingsOf(arg))
            trouble |= !FindIn(path, *pattern, hits, out, err);
    out.flush();
    // Trouble wins over hits: a run that found texts but also met an unreadable drawing exits 2.
    if (trouble) return kExitTrouble;
    return hits > 0 ? kExitFound : kExitNotFound;
}
