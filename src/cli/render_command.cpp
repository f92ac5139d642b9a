#include "cli/render_command.h"
#include "cli/command_support.h"

#include "common/file_utils.h"
#include "render/jw_kinds.h"
#include "render/render_session.h"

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

// OUT is opened before the drawing is read, so that a bad OUT costs no rendering; it is
// replaced only by a complete PNG, and a failed render leaves it as it was.
int Render(const QString& path, const QString& outPath, QSize size, QTextStream& err) {
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly)) return CannotWrite(outPath, out.errorString(), err);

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
    if (!r.image.save(&out, "PNG") || !out.commit())
        return CannotWrite(outPath, out.errorString(), err);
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
