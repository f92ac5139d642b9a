// `rurozu-cli render --window`: a rectangle of the drawing fitted into the PNG, PDF or SVG as the
// viewer fits a zoom window; and the windows it refuses.

#include "cli/render_command.h"

#include "../jww/jww_test_support.h"
#include "quiet_command.h"
#include "support/file_contents.h"

#include "graphics/view_state.h"
#include "render/jww_document.h"
#include "render/render_session.h"

#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

QuietCommandResult Render(const QStringList& args) {
    return RunQuietCommand(RunRender, "render", args);
}

// The real program, which sets up the fonts that texts need.
QuietCommandResult RunProgram(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(RUROZU_CLI_PATH), QStringList{QStringLiteral("render")} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

class RenderWindowTest : public JwwFileTest {
protected:
    // A line under each of two words far apart; without the words, nothing needs a font.
    QString Drawing(bool words = false) {
        TJwwData d;
        d.DataDefaultSet();
        const QString font = QStringLiteral("ＭＳ ゴシック");
        if (words) {
            EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 5, 5, 0, 0, font,
                                     QStringLiteral("LEFT")));
            EXPECT_TRUE(d.AddEntMoji(0, 0, 0, 2, 1, 0, 0, 0, 500, 0, 5, 5, 0, 0, font,
                                     QStringLiteral("RIGHT")));
        }
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 1, 2, 0, 0, -5, -2, 30, -2));
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 1, 2, 0, 0, 495, -2, 530, -2));
        EXPECT_TRUE(d.AddEntPost());
        return Save(d, QStringLiteral("words.jww"));
    }
};

// The PNG is what the viewer shows of the window in a panel of that size.
TEST_F(RenderWindowTest, ThePngShowsTheWindowAsTheViewerZoomsIntoIt) {
    const QString drawing = Drawing();
    const QString png = Path(QStringLiteral("left.png"));
    const QuietCommandResult r = Render(
        {drawing, png, QStringLiteral("--size=200x100"), QStringLiteral("--window=-6,-4,30,8")});
    ASSERT_EQ(r.code, 0) << qPrintable(r.err);

    TJwwDocument doc{QString()};
    TDocumentView v;
    ASSERT_EQ(OpenJwView(doc, drawing, QSize(200, 100), v), TOpenResult::Complete);
    v.view.ViewShowRect(-6, -4, 30, 8, 1.0);
    const QImage expected = RenderDocument(doc, v);
    EXPECT_EQ(QImage(png).convertToFormat(expected.format()), expected);
    ASSERT_EQ(Render({drawing, png, QStringLiteral("--size=200x100")}).code, 0);
    EXPECT_NE(QImage(png).convertToFormat(expected.format()), expected);
}

// A PDF or SVG page shows the window; what the page holds is read back in the tests of the
// renderer.
TEST_F(RenderWindowTest, PagesTakeTheWindow) {
    const QString drawing = Drawing(true);
    const auto page = [&](const QString& name, const QStringList& options) {
        const QString out = Path(name);
        const QuietCommandResult r = RunProgram(QStringList{drawing, out} + options);
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        return FileContents(out);
    };
    const QByteArray right =
        page(QStringLiteral("right.svg"), {QStringLiteral("--window=490,-4,540,8")});
    const QByteArray left =
        page(QStringLiteral("left.svg"), {QStringLiteral("--window=-6,-4,30,8")});
    const QByteArray whole = page(QStringLiteral("whole.svg"), {});
    EXPECT_TRUE(right.startsWith("<?xml"));
    EXPECT_NE(right, left);
    EXPECT_NE(right, whole);
    EXPECT_TRUE(page(QStringLiteral("right.pdf"), {QStringLiteral("--window=490,-4,540,8")})
                    .startsWith("%PDF-"));
}

TEST_F(RenderWindowTest, BadWindowsAreRefusedAndTheOutputKept) {
    const QString drawing = Drawing();
    const QString window = QStringLiteral("--window");
    const struct {
        QStringList args;
        QString message;
        const char* out = "keep.png";
    } rows[] = {
        {{window, "1,2,3"}, "bad window \"1,2,3\""},
        {{window, "1,2,3,4,5"}, "bad window"},
        {{window, "a,0,1,1"}, "bad window"},
        {{window, "0,0,0,10"}, "bad window"}, // no width
        {{window, "0,5,10,5"}, "bad window"}, // no height
        {{window, "nan,0,1,1"}, "bad window"},
        {{window, "0,0,inf,1"}, "bad window"},
        {{window, "-1e308,0,1e308,1"}, "bad window"}, // a width beyond any number
        {{window, "0,0,1,1", "--fit"}, "--fit and --window", "keep.svg"},
    };
    for (const auto& row : rows) {
        const QString out = Path(QLatin1String(row.out));
        QFile keep(out);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("old picture");
        keep.close();
        const QuietCommandResult r = Render(QStringList{drawing, out} + row.args);
        EXPECT_EQ(r.code, 2) << qPrintable(row.args.join(' '));
        EXPECT_TRUE(r.err.contains(row.message)) << qPrintable(r.err);
        EXPECT_EQ(FileContents(out), "old picture") << qPrintable(row.args.join(' '));
    }
}

} // namespace
