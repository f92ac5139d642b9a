#include "cli/render_command.h"
#include "cli/command_support.h"

#include "common/clean_exit.h"
#include "common/file_utils.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

const char kUsage[] = "rurozu-cli render [--size WxH] FILE OUT.png";
const QString kDefaultSize = QStringLiteral("1600x1200");
constexpr int kMaxSide = 16384; // 1 GiB of pixels at the most

// "WxH" with whole numbers 1..kMaxSide; an invalid size otherwise.
QSize ParseSize(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch()) return {};
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    const auto fits = [](int side) { return side >= 1 && side <= kMaxSide; };
    return fits(size.width()) && fits(size.height()) ? size : QSize();
}

int CannotWrite(const QString& path, const QString& why, QTextStream& err) {
    err << "rurozu-cli: cannot write " << path << ": " << why << '\n';
    return kExitCannotOpen;
}

// Why OUT cannot be written, empty when it can: tried before the drawing is read, so that a bad
// OUT costs no rendering. The trial's temporary file is gone again before a signal is served.
QString WriteProblem(const QString& outPath) {
    const TCleanupHold hold;
    QSaveFile trial(outPath);
    return trial.open(QIODevice::WriteOnly) ? QString() : trial.errorString();
}

// OUT is replaced only by the complete PNG, which is made in memory first so that a signal
// waits only for the write, never for the encoding; a failed write leaves OUT as it was. The
// result is what went wrong, empty when OUT was written.
QString WritePng(const QString& outPath, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return QStringLiteral("cannot encode the image");
    const TCleanupHold hold;
    QSaveFile out(outPath);
    if (out.open(QIODevice::WriteOnly) && out.write(png) == png.size() && out.commit()) return {};
    return out.errorString();
}

int Render(const QString& path, const QString& outPath, QSize size, QTextStream& err) {
    if (const QString why = WriteProblem(outPath); !why.isEmpty())
        return CannotWrite(outPath, why, err);

    const TJwRender r = RenderJwFile(path, size);
    if (r.result == TOpenResult::Unrecognised) {
        err << "rurozu-cli: " << path << " is not a " << JwKindOf(path)->noun
            << " of a known version\n";
        return kExitCannotOpen;
    }
    if (r.result == TOpenResult::Partial)
        err << "rurozu-cli: warning: " << path << " is damaged (" << r.error
            << "); rendering what could be read\n";
    if (!r.skippedPictures.isEmpty())
        err << "rurozu-cli: warning: " << path << ": embedded pictures too large to show: "
            << r.skippedPictures.join(QLatin1String(", ")) << '\n';
    if (r.image.isNull()) {
        err << "rurozu-cli: cannot make an image of " << size.width() << 'x' << size.height()
            << " pixels\n";
        return kExitCannotOpen;
    }
    if (const QString why = WritePng(outPath, r.image); !why.isEmpty())
        return CannotWrite(outPath, why, err);
    return kExitOk;
}

} // namespace

int RunRender(const QStringList& args, QTextStream& /*out*/, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("Image size in pixels (default %1).").arg(kDefaultSize),
        QStringLiteral("WxH"), kDefaultSize);
    parser.addOption(sizeOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing."));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The PNG to write."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2)
        return UsageError(QStringLiteral("render takes a drawing and an output file"), kUsage, err);
    const QSize size = ParseSize(parser.value(sizeOption));
    if (!size.isValid())
        return UsageError(QStringLiteral("bad size \"%1\": give WxH, each 1..%2")
                              .arg(parser.value(sizeOption))
                              .arg(kMaxSide),
                          kUsage, err);

    const QString& path = files[0];
    const QString& outPath = files[1];
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    if (SameFile(path, outPath))
        return UsageError(QStringLiteral("the output would overwrite the drawing ") + path, kUsage,
                          err);
    return Render(path, outPath, size, err);
}
