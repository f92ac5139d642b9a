#include "cli/convert_command.h"
#include "cli/batch_convert.h"
#include "cli/command_support.h"
#include "cli/layer_hiding.h"
#include "cli/render_command.h"
#include "cli/upgrade_output.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "common/string_utils.h"
#include "export/document_dxf.h"
#include "render/jw_kinds.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <unistd.h>

#include <memory>

namespace {

const char kUsage[] =
    "rurozu-cli convert [--version N | --dxf VER [DXF options]] [--hide G-L,...] [--color|--mono] "
    "IN OUT\n"
    "       rurozu-cli convert --to FORMAT --out DIR [--jobs N] [--force] [--hide G-L,...] "
    "[--color|--mono] FILE_OR_FOLDER...";

// How a conversion writes: the drawing's own writer, the drawing upgraded to a JWW drawing or a
// JWS figure, the DXF export, or the page that render draws.
enum class TWrite { Own, UpgradeToDrawing, UpgradeToFigure, Dxf, Page };

// What the tool can write from a kind of drawing: one row per input kind and output extension.
// A format without versions has 0 for all three; DXF chooses its version with --dxf.
struct TConversion {
    int from;        // the input's kind; kJwNone for every kind
    const char* ext; // the output's extension, upper-cased
    int defaultVersion, minVersion, maxVersion;
    TWrite write = TWrite::Own;
};

constexpr TConversion kConversions[] = {
    {kJwJww, ".JWW", 700, 220, 700},
    {kJwJws, ".JWS", 700, 230, 700},
    {kJwJwc, ".JWC", 0, 0, 0},
    {kJwJwk, ".JWK", 0, 0, 0},
    {kJwJwc, ".JWW", 700, 220, 700, TWrite::UpgradeToDrawing},
    {kJwJwk, ".JWW", 700, 220, 700, TWrite::UpgradeToDrawing},
    {kJwJwc, ".JWS", 700, 230, 700, TWrite::UpgradeToFigure},
    {kJwJwk, ".JWS", 700, 230, 700, TWrite::UpgradeToFigure},
    {kJwNone, ".DXF", 0, 0, 0, TWrite::Dxf},
    {kJwNone, ".PDF", 0, 0, 0, TWrite::Page},
    {kJwNone, ".SVG", 0, 0, 0, TWrite::Page},
    {kJwNone, ".PNG", 0, 0, 0, TWrite::Page},
};

// The DXF versions by the names --dxf takes, as the export numbers them. 2007 is the default:
// its UTF-8 texts are read right by the widest range of current DXF readers.
struct TDxfVersion {
    const char* name;
    int ver;
};
constexpr TDxfVersion kDxfVersions[] = {{"r12", 0}, {"2000", 1}, {"2007", 2}};
constexpr int kDefaultDxfVersion = 2;

struct TDxfSpace {
    const char* name;
    int mode;
};
constexpr TDxfSpace kDxfSpaces[] = {{"model", 0}, {"paper", 1}, {"layouts", 2}};

// The value named by text in a table of names; -1 when none is.
template <class Row, size_t N>
int Named(const Row (&rows)[N], const QString& text, int Row::*value) {
    for (const Row& r : rows)
        if (text.compare(QLatin1String(r.name), Qt::CaseInsensitive) == 0) return r.*value;
    return -1;
}

const TConversion* ConversionOf(int from, const QString& outPath) {
    const QString ext = UpperStr(ExtOf(outPath));
    for (const TConversion& c : kConversions)
        if ((c.from == from || c.from == kJwNone) && ext == QLatin1String(c.ext)) return &c;
    return nullptr;
}

// The version to write: the default, or the one asked for when the format carries it; 0 (and a
// reason in why) when it does not.
int VersionFor(const TConversion& c, const QString& asked, QString& why) {
    if (asked.isEmpty()) return c.defaultVersion;
    bool ok = false;
    const int v = asked.toInt(&ok);
    if (c.minVersion == 0) {
        why = QStringLiteral("%1 files have no versions").arg(QLatin1String(c.ext + 1));
        return 0;
    }
    if (!ok || v < c.minVersion || v > c.maxVersion) {
        why = QStringLiteral("%1 files are written in versions %2 to %3, not \"%4\"")
                  .arg(QLatin1String(c.ext + 1))
                  .arg(c.minVersion)
                  .arg(c.maxVersion)
                  .arg(asked);
        return 0;
    }
    return v;
}

// A well-formed command asking for what cannot be done: one line is enough, the usage would not
// help.
int Refuse(const QString& why, QTextStream& err) {
    err << "rurozu-cli: " << why << '\n';
    return kExitUsage;
}

// How the drawing is written: in a version, and for DXF with its settings.
struct TOutput {
    TWrite write = TWrite::Own;
    int version = 0;
    TDxfExportSettings dxfSettings;
    std::vector<int> hidden; // DXF layers turned off
};

// Writes the document read from path to outPath; false with why when it cannot.
bool Write(TJwDocument& doc, const QString& path, const QString& outPath, const TOutput& output,
           QTextStream& err, QString& why) {
    switch (output.write) {
    case TWrite::Dxf:
        return ExportDocumentDxfHiding(doc, output.hidden, path, outPath, output.version,
                                       output.dxfSettings, why);
    case TWrite::UpgradeToDrawing:
    case TWrite::UpgradeToFigure:
        return WriteUpgraded(doc, output.write == TWrite::UpgradeToFigure, outPath, output.version,
                             err, why);
    default: // the drawing's own writer
        if (doc.FileOut(outPath, output.version)) return true;
        why = doc.LastError();
        return false;
    }
}

int Convert(const TJwKind& kind, const QString& path, const QString& outPath, const TOutput& output,
            QTextStream& err) {
    // Pictures a drawing carries are unpacked here for the writer to store again.
    const TTempFolder pictures;
    const std::unique_ptr<TJwDocument> doc =
        kind.make(pictures.Valid() ? pictures.Path() : QString());
    if (!doc->FileCheck(path)) {
        err << "rurozu-cli: " << path << " is not a " << kind.noun << " of a known version\n";
        return kExitCannotOpen;
    }
    if (!doc->FileIn(path))
        err << "rurozu-cli: warning: " << path << " is damaged (" << doc->LastError()
            << "); converting what could be read\n";
    // A signal waits for the write, so that neither a part of OUT nor a temporary file stays.
    const TCleanupHold hold;
    QString why;
    if (!Write(*doc, path, outPath, output, err, why)) {
        err << "rurozu-cli: cannot write " << outPath << ": " << why << '\n';
        return kExitCannotOpen;
    }
    return kExitOk;
}

// What convert hands on to the command that makes each output: the layers to hide and the
// colours of a page.
QStringList PassedOn(const QCommandLineParser& parser) {
    return HideArguments(parser) + PageColourArguments(parser);
}

// The outputs that can leave layers out.
const QStringList kHidingFormats = {QStringLiteral("pdf"), QStringLiteral("svg"),
                                    QStringLiteral("png"), QStringLiteral("dxf")};

int Batch(const QCommandLineParser& parser, const QCommandLineOption& toOption,
          const QCommandLineOption& outOption, const QCommandLineOption& jobsOption,
          const QCommandLineOption& forceOption, QTextStream& err) {
    TBatchConvert batch;
    batch.format = parser.value(toOption).toLower();
    batch.outDir = parser.value(outOption);
    batch.inputs = parser.positionalArguments();
    batch.force = parser.isSet(forceOption);
    batch.program = QCoreApplication::applicationFilePath();
    batch.progress = isatty(STDERR_FILENO);
    if (!parser.isSet(toOption) || !parser.isSet(outOption))
        return UsageError(QStringLiteral("--to and --out go together"), kUsage, err);
    if (!BatchFormats().contains(batch.format))
        return Refuse(QStringLiteral("--to takes %1, not \"%2\"")
                          .arg(BatchFormats().join(u' '), parser.value(toOption)),
                      err);
    if (batch.inputs.isEmpty())
        return UsageError(QStringLiteral("name the drawings or folders to convert"), kUsage, err);
    batch.options = PassedOn(parser);
    if (QString why; !PageColoursOf(parser, why)) return UsageError(why, kUsage, err);
    if (!PageColourArguments(parser).isEmpty() && batch.format != u"pdf" && batch.format != u"svg")
        return UsageError(QStringLiteral("--color and --mono are for --to pdf and svg"), kUsage,
                          err);
    if (!HideArguments(parser).isEmpty() && !kHidingFormats.contains(batch.format))
        return Refuse(QStringLiteral("--hide applies to PDF, SVG, PNG and DXF outputs"), err);
    bool ok = true;
    batch.jobs = parser.isSet(jobsOption) ? parser.value(jobsOption).toInt(&ok)
                                          : QThread::idealThreadCount();
    if (!ok || batch.jobs < 1)
        return Refuse(QStringLiteral("--jobs takes a number from 1, not \"%1\"")
                          .arg(parser.value(jobsOption)),
                      err);
    if (!QDir().mkpath(batch.outDir))
        return Refuse(QStringLiteral("cannot make the folder ") + batch.outDir, err);
    return RunBatchConvert(batch, err);
}

} // namespace

int RunConvert(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption versionOption(
        QStringLiteral("version"),
        QStringLiteral("The format version to write (JWW 220..700, JWS 230..700; default 700)."),
        QStringLiteral("N"));
    parser.addOption(versionOption);
    const QCommandLineOption dxfOption(
        QStringLiteral("dxf"),
        QStringLiteral("The DXF version to write: r12, 2000 or 2007 (default)."),
        QStringLiteral("VER"));
    const QCommandLineOption spaceOption(
        QStringLiteral("space"),
        QStringLiteral("Where the DXF puts the drawing: model (default), paper (the reference "
                       "group on paper, one viewport per scale) or layouts (one per frame)."),
        QStringLiteral("SPACE"));
    const QCommandLineOption joinOption(
        QStringLiteral("join-lines"),
        QStringLiteral("Joins grouped lines and arcs into DXF polylines."));
    const QCommandLineOption dimOption(
        QStringLiteral("no-dim-groups"),
        QStringLiteral("Writes grouped dimension parts one by one, not as DXF dimensions."));
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QStringLiteral("Converts many drawings into FORMAT: ") +
                                          BatchFormats().join(u'|') + u'.',
                                      QStringLiteral("FORMAT"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("The folder the converted drawings go to."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption jobsOption(
        QStringLiteral("jobs"),
        QStringLiteral("How many drawings to convert at once (default: one per processor)."),
        QStringLiteral("N"));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Replaces outputs that exist already."));
    for (const QCommandLineOption* o : {&dxfOption, &spaceOption, &joinOption, &dimOption,
                                        &toOption, &outOption, &jobsOption, &forceOption})
        parser.addOption(*o);
    parser.addOption(HideOption());
    parser.addOptions(PageColourOptions());
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("The drawing."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The file to write."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    TOutput output;
    if (QString why; !ReadHiddenLayers(parser, output.hidden, why))
        return UsageError(why, kUsage, err);
    if (parser.isSet(toOption) || parser.isSet(outOption))
        return Batch(parser, toOption, outOption, jobsOption, forceOption, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return UsageError(QStringLiteral("convert takes a drawing and an output file"), kUsage,
                          err);
    const QString& path = files[0];
    const QString& outPath = files[1];
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    const TJwKind& kind = *JwKindOfFile(path);
    const TConversion* conversion = ConversionOf(kind.kind, outPath);
    if (!conversion)
        return Refuse(QStringLiteral("cannot convert a %1 into \"%2\"")
                          .arg(QLatin1String(kind.noun), NameOf(outPath)),
                      err);
    if (SameFile(path, outPath))
        return Refuse(QStringLiteral("the output would overwrite the drawing ") + path, err);
    output.write = conversion->write;
    if (!output.hidden.empty() && output.write != TWrite::Dxf && output.write != TWrite::Page)
        return Refuse(QStringLiteral("--hide applies to PDF, SVG, PNG and DXF outputs"), err);
    if (!PageColourArguments(parser).isEmpty() && output.write != TWrite::Page)
        return UsageError(QStringLiteral("--color and --mono are for PDF and SVG pages"), kUsage,
                          err);
    const bool dxf = output.write == TWrite::Dxf;
    const bool dxfOptions = parser.isSet(dxfOption) || parser.isSet(spaceOption) ||
                            parser.isSet(joinOption) || parser.isSet(dimOption);
    if (!dxf && dxfOptions)
        return Refuse(QStringLiteral("the DXF options apply to a .dxf output only"), err);
    if (dxf) {
        if (parser.isSet(versionOption))
            return Refuse(QStringLiteral("DXF versions are chosen with --dxf r12|2000|2007"), err);
        output.version = parser.isSet(dxfOption)
                             ? Named(kDxfVersions, parser.value(dxfOption), &TDxfVersion::ver)
                             : kDefaultDxfVersion;
        if (output.version < 0)
            return Refuse(QStringLiteral("--dxf takes r12, 2000 or 2007, not \"%1\"")
                              .arg(parser.value(dxfOption)),
                          err);
        TDxfExportSettings& s = output.dxfSettings;
        s.DxfSpaceMode = parser.isSet(spaceOption)
                             ? Named(kDxfSpaces, parser.value(spaceOption), &TDxfSpace::mode)
                             : 0;
        if (s.DxfSpaceMode < 0)
            return Refuse(QStringLiteral("--space takes model, paper or layouts, not \"%1\"")
                              .arg(parser.value(spaceOption)),
                          err);
        s.DxfJoinLines = parser.isSet(joinOption);
        s.DxfDimGroups = !parser.isSet(dimOption);
        return Convert(kind, path, outPath, output, err);
    }
    QString why;
    output.version = VersionFor(*conversion, parser.value(versionOption), why);
    if (!why.isEmpty()) return Refuse(why, err);
    // A page is what render writes of the drawing.
    if (output.write == TWrite::Page)
        return RunRender(QStringList{QStringLiteral("render")} + PassedOn(parser) +
                             QStringList{path, outPath},
                         out, err);
    return Convert(kind, path, outPath, output, err);
}
