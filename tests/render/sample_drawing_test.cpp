// The sample drawing and figure of examples/ are checked in: they must stay what their generators
// write, and open completely.

#include "render/render_session.h"

#include "../jww/jww_test_support.h"
#include "support/file_contents.h"

#include <QFile>
#include <QProcess>

namespace {

// The samples and the generators that write them.
struct Sample {
    const char* file;
    const char* generator;
};
const Sample kSamples[] = {
    {"floor_plan.jww", RUROZU_MAKE_FLOOR_PLAN},
    {"desk_set.jws", RUROZU_MAKE_DESK_FIGURE},
    {"old_house.jwc", RUROZU_MAKE_OLD_PLAN},
    {"wc_symbol.jwk", RUROZU_MAKE_WC_SYMBOL},
};

QString SamplePath(const Sample& s) {
    return QStringLiteral(RUROZU_EXAMPLES_DIR "/") + QLatin1String(s.file);
}

class SampleDrawingTest : public JwwFileTest {};

TEST_F(SampleDrawingTest, IsWhatItsGeneratorWrites) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        const QString fresh = Path(QLatin1String(sample.file));
        QProcess p;
        p.start(QString::fromLocal8Bit(sample.generator), {fresh});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        const QByteArray written = FileContents(fresh);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written == FileContents(SamplePath(sample)))
            << "regenerate it with " << sample.generator << " examples/" << sample.file;
    }
}

TEST_F(SampleDrawingTest, OpensCompletely) {
    for (const Sample& sample : kSamples) {
        SCOPED_TRACE(sample.file);
        const TJwRender r = RenderJwFile(SamplePath(sample), QSize(160, 120));
        EXPECT_EQ(r.result, TOpenResult::Complete) << qPrintable(r.error);
        EXPECT_FALSE(r.image.isNull());
    }
}

// A sample cut short draws what was read on its usual background, with sound pens: the tables
// the read did not reach take the kind's defaults. Cuts run from inside the header through the
// entities; past the middle of each sample its first entities are read, and the picture is never
// all one colour.
TEST_F(SampleDrawingTest, CutShortDrawsWhatWasReadOnWhite) {
    const QSize size(160, 120);
    const QRgb white = qRgb(255, 255, 255);
    for (const Sample& sample : kSamples) {
        const QByteArray whole = FileContents(SamplePath(sample));
        const QString cutPath =
            Path(QStringLiteral("cut") +
                 QLatin1String(sample.file).mid(QLatin1String(sample.file).indexOf('.')));
        for (int step = 1; step < 40; ++step) {
            const qsizetype cut = whole.size() * step / 40;
            SCOPED_TRACE(
                QStringLiteral("%1 cut to %2 bytes").arg(sample.file).arg(cut).toStdString());
            ASSERT_TRUE(JwwTestWriter().Raw(whole.left(cut)).Save(cutPath));
            QImage image;
            const TJwFileUse r = UseJwFile(cutPath, [&](const TJwDocument& doc, TDocumentView& v) {
                v.view = TViewState::Fitted(size.width(), size.height(), v.extents);
                image = RenderDocument(doc, v);
            });
            if (r.result == TOpenResult::Unrecognised) continue; // too short to be recognised
            ASSERT_FALSE(image.isNull());
            int whitePixels = 0, otherPixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    (image.pixel(x, y) == white ? whitePixels : otherPixels) += 1;
            EXPECT_GT(whitePixels, otherPixels);
            if (step >= 20) {
                EXPECT_GT(otherPixels, 0);
            }
        }
    }
}

} // namespace
