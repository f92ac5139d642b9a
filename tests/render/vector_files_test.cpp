// The PDF and SVG pages of the sample drawing, read back by other readers: poppler's tools for
// PDF, Qt's SVG renderer and an XML reader for SVG. The sample is an A3 plan at 1/50 whose title
// and photo lie below the paper.

#include "render/vector_page.h"

#include "render/render_session.h"

#include "support/temp_folder_test.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kSample = QStringLiteral(RUROZU_EXAMPLES_DIR "/floor_plan.jww");
constexpr double kMmPerPoint = 25.4 / 72;
// Raster read-backs: 40 pixels a millimetre, 1016 dpi.
constexpr double kPixelsPerMm = 40;

// What a reader finds on a page: its size in millimetres, its texts, how many pictures it
// embeds, and the pixels of a part of it (a rectangle in millimetres from the top-left corner).
struct PageReader {
    const char* ext;
    QSizeF (*size)(const QString& file);
    QString (*text)(const QString& file);
    int (*pictures)(const QString& file);
    QImage (*pixels)(const QString& file, const QRectF& part);
};

// The standard output of a poppler tool; the set-up installs them, so a missing one fails.
QByteArray Poppler(const char* tool, const QStringList& args) {
    const QString program = QString::fromLocal8Bit(tool);
    EXPECT_TRUE(QFileInfo(program).isExecutable())
        << "missing " << tool << ": install poppler-utils (scripts/install-deps)";
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000)) << tool;
    EXPECT_EQ(p.exitCode(), 0) << tool << ": " << p.readAllStandardError().constData();
    return p.readAllStandardOutput();
}

QSizeF PdfSize(const QString& file) {
    static const QRegularExpression re(QStringLiteral("Page size: *([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(Poppler(RUROZU_PDFINFO, {file})));
    if (!m.hasMatch()) return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kMmPerPoint;
}

QString PdfText(const QString& file) {
    return QString::fromUtf8(
        Poppler(RUROZU_PDFTOTEXT,
                {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")}));
}

// pdfimages lists the pictures a line each under two lines of headings.
int PdfPictures(const QString& file) {
    const QByteArray list = Poppler(RUROZU_PDFIMAGES, {QStringLiteral("-list"), file});
    return int(list.count('\n')) - 2;
}

QImage PdfPixels(const QString& file, const QRectF& part) {
    const QRect px(QPointF(part.topLeft() * kPixelsPerMm).toPoint(),
                   QSizeF(part.size() * kPixelsPerMm).toSize());
    const QString prefix = file + QStringLiteral(".part");
    Poppler(RUROZU_PDFTOPPM,
            {QStringLiteral("-r"), QString::number(kPixelsPerMm * 25.4), QStringLiteral("-x"),
             QString::number(px.x()), QStringLiteral("-y"), QString::number(px.y()),
             QStringLiteral("-W"), QString::number(px.width()), QStringLiteral("-H"),
             QString::number(px.height()), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The width and height of the root element, which must be in millimetres.
QSizeF SvgSize(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&f);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg")) return {};
    const auto mm = [&xml](const char* name) {
        const QString v = xml.attributes().value(QLatin1String(name)).toString();
        return v.endsWith(QLatin1String("mm")) ? v.chopped(2).toDouble() : 0.0;
    };
    return QSizeF(mm("width"), mm("height"));
}

// Calls seen(element) for every element of the file; false unless the whole file parses.
bool ForEachSvgElement(const QString& file, const std::function<void(QXmlStreamReader&)>& seen) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) seen(xml);
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return !xml.hasError();
}

// The characters of every text element in document order.
QString SvgText(const QString& file) {
    QString text;
    const bool parsed = ForEachSvgElement(file, [&text](QXmlStreamReader& xml) {
        if (xml.name() == QLatin1String("text"))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    });
    return parsed ? text : QString();
}

int SvgPictures(const QString& file) {
    int n = 0;
    const bool parsed = ForEachSvgElement(
        file, [&n](QXmlStreamReader& xml) { n += xml.name() == QLatin1String("image"); });
    return parsed ? n : -1;
}

QImage SvgPixels(const QString& file, const QRectF& part) {
    QSvgRenderer svg(file);
    EXPECT_TRUE(svg.isValid());
    QImage image(QSizeF(part.size() * kPixelsPerMm).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(-part.topLeft() * kPixelsPerMm);
    svg.render(&p, QRectF(QPointF(0, 0), SvgSize(file) * kPixelsPerMm));
    return image;
}

const PageReader kPdf{".pdf", PdfSize, PdfText, PdfPictures, PdfPixels};
const PageReader kSvg{".svg", SvgSize, SvgText, SvgPictures, SvgPixels};

// The x of a vertical line across the pixels, in millimetres from their left edge: the middle of
// the ink, weighted by how dark it is; -1 without ink.
double InkMiddle(const QImage& pixels) {
    double sum = 0, weight = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const double ink = 255 - qGray(pixels.pixel(x, y));
            sum += ink * (x + 0.5);
            weight += ink;
        }
    return weight > 0 ? sum / weight / kPixelsPerMm : -1;
}

class VectorFilesTest : public TempFolderTest {};

TEST_F(VectorFilesTest, TheSampleReadsBackAtItsPaperSizeWithItsLinesAndTexts) {
    // The back of the sofa runs from y = -42 to -2 at x = -141 paper millimetres: on the A3 page
    // around the origin, 69 mm from the left edge. Around it, 3 mm of nothing but it.
    const QRectF aroundSofa(66, 179.5, 6, 1);
    const double sofaX = 69 - aroundSofa.left();
    const QStringList rooms = {QStringLiteral("リビング"), QStringLiteral("ダイニング・キッチン"),
                               QStringLiteral("寝室"), QStringLiteral("浴室")};
    // The title block and its photo lie on the sheet with the plan.
    const QString titleBlock = QStringLiteral("S=1/50");
    const struct {
        const PageReader& reader;
        TPageScale scale;
    } rows[] = {
        {kPdf, TPageScale::TrueScale},
        {kSvg, TPageScale::TrueScale},
        {kPdf, TPageScale::Fit},
        {kSvg, TPageScale::Fit},
    };
    for (const auto& row : rows) {
        const bool fit = row.scale == TPageScale::Fit;
        const QString file = Path(QLatin1String(fit ? "fit" : "plan") + row.reader.ext);
        SCOPED_TRACE(qPrintable(QFileInfo(file).fileName()));
        QString error;
        const TJwFileUse r = UseJwFile(kSample, [&](const TJwDocument& doc, TDocumentView& v) {
            const TVectorFormat format = *VectorFormatOf(file);
            EXPECT_TRUE(SaveVectorPage(doc, v, file, format, row.scale, error))
                << qPrintable(error);
        });
        ASSERT_EQ(r.result, TOpenResult::Complete);

        // A PDF page is a whole number of points.
        const QSizeF size = row.reader.size(file);
        EXPECT_NEAR(size.width(), 420, 0.5 * kMmPerPoint);
        EXPECT_NEAR(size.height(), 297, 0.5 * kMmPerPoint);
        const QString text = row.reader.text(file);
        for (const QString& room : rooms)
            EXPECT_TRUE(text.contains(room)) << qPrintable(room);
        EXPECT_TRUE(text.contains(titleBlock));
        EXPECT_EQ(row.reader.pictures(file), 1);
        if (!fit) {
            EXPECT_NEAR(InkMiddle(row.reader.pixels(file, aroundSofa)), sofaX, 0.05);
        }
    }
}

} // namespace
