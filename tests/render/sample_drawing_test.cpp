// The sample drawing of examples/ is checked in: it must stay what its generator writes, and
// open completely.

#include "render/render_session.h"

#include "../jww/jww_test_support.h"

#include <QFile>
#include <QProcess>

namespace {

const QString kSample = QStringLiteral(RUROZU_EXAMPLES_DIR "/floor_plan.jww");

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SampleDrawingTest : public JwwFileTest {};

TEST_F(SampleDrawingTest, IsWhatItsGeneratorWrites) {
    const QString fresh = Path(QStringLiteral("floor_plan.jww"));
    QProcess p;
    p.start(QStringLiteral(RUROZU_MAKE_FLOOR_PLAN), {fresh});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QByteArray written = Contents(fresh);
    ASSERT_FALSE(written.isEmpty());
    EXPECT_TRUE(written == Contents(kSample))
        << "regenerate it: make_floor_plan examples/floor_plan.jww";
}

TEST_F(SampleDrawingTest, OpensCompletely) {
    const TJwRender r = RenderJwFile(kSample, QSize(160, 120));
    EXPECT_EQ(r.result, TOpenResult::Complete) << qPrintable(r.error);
    EXPECT_FALSE(r.image.isNull());
}

} // namespace
