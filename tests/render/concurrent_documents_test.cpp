// Two different drawings worked on at once, each on its own thread, as two windows or two
// command-line jobs would: opened, drawn in one piece and in bands, written as an SVG page and
// exported to DXF. Each thread's results must be those of the same work done alone: nothing of
// one document, view or export reaches the other.

#include "render/render_session.h"
#include "render/vector_page.h"

#include "export/document_dxf.h"
#include "graphics/view_state.h"
#include "support/file_contents.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace {

constexpr QSize kSize(400, 300);
constexpr int kRounds = 3;
constexpr int kDxf2007 = 2;
constexpr TDateTime kExportTime = 45000; // a fixed moment, so that the files can be compared

QString SamplePath(const char* file) {
    return QStringLiteral(RUROZU_EXAMPLES_DIR "/") + QLatin1String(file);
}

// What is made of one drawing.
struct TOutputs {
    TOpenResult result = TOpenResult::Unrecognised;
    QImage whole, bands; // the view fitted into kSize
    QByteArray svg;      // its paper, fitted
    QByteArray dxf;
    QString dxfError;
};

TOutputs Make(const QString& path, const QString& dxfPath) {
    TOutputs out;
    const auto make = [&](const TJwDocument& doc, TDocumentView& v) {
        v.view = TViewState::Fitted(kSize.width(), kSize.height(), v.extents);
        out.whole = RenderDocument(doc, v, {.threads = 1});
        out.bands = RenderDocument(doc, v, {.threads = 3});
        out.svg = VectorPage(doc, v, TVectorFormat::Svg, TPageScale::Fit);
        TDxfExportSettings settings;
        settings.now = kExportTime;
        settings.refVars = v.refVars;
        if (ExportDocumentDxf(doc, path, dxfPath, kDxf2007, settings, out.dxfError))
            out.dxf = FileContents(dxfPath);
    };
    out.result = UseJwFile(path, make).result;
    return out;
}

TEST(ConcurrentDocumentsTest, TwoDrawingsWorkedOnAtOnceGiveWhatEachGivesAlone) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString paths[] = {SamplePath("floor_plan.jww"), SamplePath("old_house.jwc")};
    // Each export in a folder of its own, as its pictures are copied beside it.
    const auto dxfPath = [&dir](int drawing, int round) {
        const QString folder = QStringLiteral("%1-%2").arg(drawing).arg(round);
        EXPECT_TRUE(QDir(dir.path()).mkdir(folder));
        return dir.filePath(folder + QStringLiteral("/drawing.dxf"));
    };

    TOutputs alone[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(qPrintable(paths[i]));
        alone[i] = Make(paths[i], dxfPath(i, -1));
        ASSERT_EQ(alone[i].result, TOpenResult::Complete);
        ASSERT_EQ(alone[i].whole.size(), kSize);
        EXPECT_TRUE(alone[i].bands == alone[i].whole);
        ASSERT_FALSE(alone[i].svg.isEmpty());
        ASSERT_FALSE(alone[i].dxf.isEmpty()) << qPrintable(alone[i].dxfError);
    }
    ASSERT_FALSE(alone[0].whole == alone[1].whole);

    std::vector<TOutputs> together[2];
    const auto work = [&](int i) {
        for (int round = 0; round < kRounds; ++round)
            together[i].push_back(Make(paths[i], dxfPath(i, round)));
    };
    std::thread other(work, 1);
    work(0);
    other.join();

    for (int i = 0; i < 2; ++i)
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1, round %2").arg(paths[i]).arg(round)));
            const TOutputs& got = together[i][round];
            EXPECT_EQ(got.result, TOpenResult::Complete);
            EXPECT_TRUE(got.whole == alone[i].whole);
            EXPECT_TRUE(got.bands == alone[i].whole);
            EXPECT_TRUE(got.svg == alone[i].svg);
            EXPECT_TRUE(got.dxf == alone[i].dxf);
        }
}

} // namespace
