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

} // namespace
