/*
 * Tests the render and thumbnail commands of rurozu-cli. Most tests call RunRender or RunThumbnail
 * in-process through RunQuietCommand, which collects standard error and expects nothing on
 * standard output. Each test writes drawings with TJwwData into the fixture's folder through Path
 * or Save, runs the command, and checks the exit code, the message, and the written file's pixel
 * size, header or contents. The refusal tests first fill the output file with a marker, then check
 * that it is still there afterwards. Two tests instead start the built program as its own process,
 * with the display and session variables removed.
 */
#include "cli/render_command.h"

#include "../jww/jww_test_support.h"
#include "common/file_utils.h"
#include "quiet_command.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Puts "render" before the arguments, as the tool passes them, so RunRender sees the same argument
// list it gets from the command line.
QuietCommandResult Render(const QStringList& args) {
    return RunQuietCommand(RunRender, "render", args);
}

// Takes its folder, Path and Save from JwwFileTest. Each test writes its drawings and outputs
// there.
class RenderCommandTest : public JwwFileTest {
protected:
    // Two lines on the drawing's own pens.
    QString Drawing(const QString& name = QStringLiteral("plan.jww")) {
        TJwwData d;
        d.DataDefaultSet();
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 40, 10));
        EXPECT_TRUE(d.AddEntLine(0, 0, 1, 3, 2, 0, 0, 0, 10, 40, 30));
        EXPECT_TRUE(d.AddEntPost());
        // Calling Drawing twice with the same name writes the same file again, so tests that need
        // two drawings must pass different names.
        const QString path = Path(name);
        EXPECT_TRUE(d.FileOut(path, 700)) << qPrintable(d.LastError);
        return path;
    }
};

// Rows cover both option spellings and the default of 1600x1200 when --size is not given. An
// upper-case X is also accepted, and 1x1 is the smallest size.
TEST_F(RenderCommandTest, WritesThePngAtTheSizeAsked) {
    const QString drawing = Drawing();
    const struct {
        QStringList options;
        QSize size;
    } rows[] = {
        {{}, QSize(1600, 1200)},
        {{QStringLiteral("--size"), QStringLiteral("320x200")}, QSize(320, 200)},
        {{QStringLiteral("--size=1X1")}, QSize(1, 1)},
    };
    for (const auto& row : rows) {
        // Every row writes the same path and removes it at the end. Without that, a row whose
        // command failed could still pass by reading the previous row's PNG.
        const QString png = Path(QStringLiteral("out.png"));
        const QuietCommandResult r = Render(QStringList{drawing, png} + row.options);
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.isEmpty()) << qPrintable(r.err);
        const QImage image(png, "PNG");
        EXPECT_EQ(image.size(), row.size) << qPrintable(row.options.join(' '));
        QFile::remove(png);
    }
}

TEST_F(RenderCommandTest, ADamagedDrawingIsRenderedWithAWarning) {
    // Cuts the last 20 bytes off a valid drawing. The command must still exit 0 and write the
    // 40x30 image, with a warning on err that names the cut file.
    const QByteArray whole = FileContents(Drawing());
    const QString cut =
        Save(JwwTestWriter().Raw(whole.left(whole.size() - 20)), QStringLiteral("cut.jww"));
    const QString png = Path(QStringLiteral("cut.png"));
    const QuietCommandResult r =
        Render({cut, png, QStringLiteral("--size"), QStringLiteral("40x30")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("rurozu-cli: warning: ") + cut +
                                 QStringLiteral(" is damaged (File I/O Error)")))
        << qPrintable(r.err);
    EXPECT_EQ(QImage(png).size(), QSize(40, 30));
}

// Something is drawn on the background (the colour of the top left corner).
bool HasInk(const QImage& image) {
    // Compares every pixel with the top left one. An image of one colour, or one with no pixels,
    // gives false; for an empty image the loop never reads pixel(0, 0).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

QuietCommandResult Thumbnail(const QStringList& args) {
    return RunQuietCommand(RunThumbnail, "thumbnail", args);
}

// A thumbnail takes the shape of the drawing's extents, its longer side the size asked for, and
// never gets thinner than a quarter of it.
TEST_F(RenderCommandTest, ThumbnailsTakeTheDrawingsShape) {
    // The default longer side is 256, so the 200x100 line gives 256x128. The 1000x10 line would be
    // 256x2.56, but it is raised to a quarter of 256, which is 64. The vertical 0x50 line at 128
    // gets a width of 32 in the same way.
    const struct {
        double x2, y2; // one line from the origin
        QStringList options;
        QSize size;
    } rows[] = {
        {200, 100, {}, QSize(256, 128)},
        {100, 200, {QStringLiteral("-s"), QStringLiteral("64")}, QSize(32, 64)},
        {300, 300, {QStringLiteral("--size=100")}, QSize(100, 100)},
        {1000, 10, {}, QSize(256, 64)},
        {0, 50, {QStringLiteral("-s"), QStringLiteral("128")}, QSize(32, 128)},
    };
    // Each row writes line.jww and line.png again, so each image comes only from that row's
    // drawing.
    for (const auto& row : rows) {
        TJwwData d;
        d.DataDefaultSet();
        ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, row.x2, row.y2));
        ASSERT_TRUE(d.AddEntPost());
        const QString drawing = Path(QStringLiteral("line.jww"));
        ASSERT_TRUE(d.FileOut(drawing, 700)) << qPrintable(d.LastError);
        const QString png = Path(QStringLiteral("line.png"));
        const QuietCommandResult r = Thumbnail(QStringList{drawing, png} + row.options);
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        const QImage image(png, "PNG");
        EXPECT_EQ(image.size(), row.size) << row.x2 << 'x' << row.y2;
        EXPECT_TRUE(HasInk(image)) << row.x2 << 'x' << row.y2;
    }
}

// Exit code 2 is for bad arguments and 1 for file problems. A thumbnail size is a single number,
// so 12x12 is refused, as are 0 and 16385.
TEST_F(RenderCommandTest, ThumbnailRefusalsLeaveTheOutputAlone) {
    const QString drawing = Drawing();
    const QString out = Path(QStringLiteral("keep.png"));
    const struct {
        QStringList args;
        int code;
        QString message;
    } rows[] = {
        {{drawing, out, "-s", "0"}, 2, "bad size \"0\""},
        {{drawing, out, "-s", "16385"}, 2, "bad size"},
        {{drawing, out, "-s", "12x12"}, 2, "bad size"},
        {{drawing}, 2, "thumbnail takes a drawing and an output file"},
        {{Path("missing.jww"), out}, 1, "missing.jww: no such file"},
        {{drawing, drawing}, 2, "the output would overwrite the drawing"},
        {{drawing, Path("no/such/folder/a.png")},
         1,
         "cannot write " + Path("no/such/folder/a.png")},
    };
    // The marker is written again before each row, so a row that truncates or replaces the output
    // fails its own check.
    for (const auto& row : rows) {
        QFile keep(out);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("old picture");
        keep.close();
        const QuietCommandResult r = Thumbnail(row.args);
        EXPECT_EQ(r.code, row.code) << qPrintable(row.args.join(' '));
        EXPECT_TRUE(r.err.contains(row.message)) << qPrintable(r.err);
        EXPECT_EQ(FileContents(out), "old picture") << qPrintable(row.args.join(' '));
    }
}

// Nothing is written, and an OUT that exists keeps its contents.
TEST_F(RenderCommandTest, RefusalsLeaveTheOutputAlone) {
    const QString drawing = Drawing();
    // Only the header signature differs from a real drawing, so the version check must reject it
    // by that signature.
    const QString foreign =
        Save(JwwTestWriter().Raw("JwsData.").I32(700), QStringLiteral("foreign.jww"));
    // A JWW drawing under the name of a JWC one.
    const QString notJwc = Save(JwwTestWriter().Raw("JwwData.").I32(700), QStringLiteral("a.jwc"));
    // A folder with a drawing's extension must be reported as not a file, not read as a drawing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.jww")));
    const QString out = Path(QStringLiteral("keep.png"));
    const QString size = QStringLiteral("--size");
    const struct {
        QStringList args;
        int code;
        QString message;
    } rows[] = {
        {{notJwc, out}, 1, notJwc + " is not a JWC drawing of a known version"},
        {{Path("missing.jwk"), out}, 1, "missing.jwk: no such file"},
        {{Path("a.txt"), out}, 2, "unknown file type"},
        {{Path("missing.jww"), out}, 1, "missing.jww: no such file"},
        {{Path("folder.jww"), out}, 1, "folder.jww: not a file"},
        {{foreign, out}, 1, foreign + " is not a JWW drawing of a known version"},
        {{drawing, drawing}, 2, "the output would overwrite the drawing"},
        {{drawing, Path("no/such/folder/a.png")},
         1,
         "cannot write " + Path("no/such/folder/a.png")},
        {{drawing}, 2, "render takes a drawing and an output file"},
        {{drawing, out, out}, 2, "render takes a drawing and an output file"},
        {{drawing, out, size, "0x10"}, 2, "bad size \"0x10\""},
        {{drawing, out, size, "16385x10"}, 2, "bad size"},
        {{drawing, out, size, "640"}, 2, "bad size"},
        {{drawing, out, size, "-5x5"}, 2, "bad size"},
        {{drawing, out, size, "640x480x2"}, 2, "bad size"},
        {{drawing, out, "--scale", "2"}, 2, "Unknown option"},
        {{drawing, out, "--fit"}, 2, "--fit is for PDF and SVG"},
        {{drawing, out, "--mono"}, 2, "--color and --mono are for PDF and SVG"},
        {{drawing, Path("a.pdf"), "--color", "--mono"}, 2, "give --color or --mono, not both"},
        {{drawing, Path("a.svg"), "--sheet-frame"}, 2, "--sheet-frame is for PNG"},
        {{drawing, Path("a.pdf"), size, "64x48"}, 2, "--size is for PNG"},
        {{drawing, Path("no/such/folder/a.svg")},
         1,
         "cannot write " + Path("no/such/folder/a.svg")},
    };
    // The drawing's bytes are saved once so that, after all rows, the overwrite row can be shown
    // to have left it unchanged.
    const QByteArray before = FileContents(drawing);
    for (const auto& row : rows) {
        QFile keep(out);
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
        keep.write("old picture");
        keep.close();
        const QuietCommandResult r = Render(row.args);
        EXPECT_EQ(r.code, row.code) << qPrintable(row.args.join(' '));
        EXPECT_TRUE(r.err.contains(row.message)) << qPrintable(r.err);
        EXPECT_EQ(FileContents(out), "old picture") << qPrintable(row.args.join(' '));
    }
    EXPECT_EQ(FileContents(drawing), before);
    // The four files are plan.jww, foreign.jww, a.jwc and keep.png. folder.jww is a directory and
    // QDir::Files skips it, and no a.pdf, a.svg or a.txt was ever written, so any fifth file is a
    // leftover.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4); // no temporary file left
}

// A page prints as the drawing asks unless --color or --mono says otherwise; the SVG tells the
// page's size (the A4 sheet at the print scale of one half) and the colour of the strokes (pen
// 1 prints cyan in colour, black in black and white).
TEST_F(RenderCommandTest, PagesPrintAsTheDrawingAsksUnlessTold) {
    // Each drawing uses sheet 4 at print scale 0.5, and only nColorPrint differs. The flag is part
    // of the file name so the two drawings exist side by side.
    const auto drawing = [this](int colourPrint) {
        TJwwData d;
        d.DataDefaultSet();
        d.Enthd.nZumen = 4;
        d.Enthd.dPrtBairitsu = 0.5;
        d.Enthd.nColorPrint = colourPrint;
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, -40, 0, 40));
        EXPECT_TRUE(d.AddEntPost());
        const QString path = Path(QStringLiteral("print%1.jww").arg(colourPrint));
        EXPECT_TRUE(d.FileOut(path, 700)) << qPrintable(d.LastError);
        return path;
    };
    const QString mono = drawing(0), colour = drawing(1);
    const struct {
        QString path;
        QStringList options;
        bool cyan;
    } rows[] = {
        {mono, {}, false},
        {colour, {}, true},
        {mono, {QStringLiteral("--color")}, true},
        {colour, {QStringLiteral("--mono")}, false},
    };
    for (const auto& row : rows) {
        // The trace names the drawing and its options, because each row writes to the same
        // page.svg.
        SCOPED_TRACE(qPrintable(NameOf(row.path) + ' ' + row.options.join(' ')));
        const QString svg = Path(QStringLiteral("page.svg"));
        const QuietCommandResult r = Render(QStringList{row.path, svg} + row.options);
        ASSERT_EQ(r.code, 0) << qPrintable(r.err);
        const QByteArray page = FileContents(svg);
        // The A4 sheet, 297 by 210 mm, at scale 0.5 gives 148.5 by 105 mm.
        EXPECT_TRUE(page.contains("width=\"148.5mm\" height=\"105mm\"")) << page.left(400).data();
        EXPECT_EQ(page.contains("stroke=\"#00ffff\""), row.cyan);
        // Exactly one of the two stroke colours must appear. A page holding both cyan and black
        // strokes fails the row.
        EXPECT_EQ(page.contains("stroke=\"#000000\""), !row.cyan);
    }
}

// --sheet-frame outlines the sheet the drawing prints on, in the frame's own colour: here an A4
// sheet inside the view of a line that runs past its corners.
TEST_F(RenderCommandTest, SheetFrameOutlinesTheSheet) {
    TJwwData d;
    d.DataDefaultSet();
    d.Enthd.nZumen = 4;
    ASSERT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, -200, -150, 200, 150));
    ASSERT_TRUE(d.AddEntPost());
    const QString drawing = Path(QStringLiteral("long.jww"));
    ASSERT_TRUE(d.FileOut(drawing, 700)) << qPrintable(d.LastError);
    // Counts only pixels of exactly qRgb(0, 120, 215), the colour this test takes as the frame's.
    // None may appear without --sheet-frame, and more than 100 must appear with it.
    const auto framePixels = [&](const QStringList& options) {
        const QString png = Path(QStringLiteral("frame.png"));
        const QuietCommandResult r =
            Render(QStringList{drawing, png, QStringLiteral("--size=320x240")} + options);
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        const QImage image(png);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == qRgb(0, 120, 215);
        return n;
    };
    EXPECT_EQ(framePixels({}), 0);
    EXPECT_GT(framePixels({QStringLiteral("--sheet-frame")}), 100);
}

// The real program, as a script on a server runs it: no display, no desktop session.
QuietCommandResult RunProgram(const QStringList& args) {
    // QT_QPA_PLATFORM is removed as well, unlike in BareEnvironment, which sets it to offscreen.
    // The program then has to find a way to run without a display by itself.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
        env.remove(QLatin1String(name));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RUROZU_CLI_PATH), QStringList{QStringLiteral("render")} + args);
    // Waits at most a minute. Standard error is read after the wait, so any message the program
    // printed is part of the result.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
}

// The output must match the requested 64x48, and err must be empty, with no warnings from Qt about
// the missing display.
TEST_F(RenderCommandTest, TheProgramRendersWithoutADisplay) {
    const QString png = Path(QStringLiteral("plan.png"));
    const QuietCommandResult r = RunProgram({Drawing(), png, QStringLiteral("--size=64x48")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, QString());
    EXPECT_EQ(QImage(png).size(), QSize(64, 48));
}

// The extension chooses the format, in any case; --fit makes another page. What the pages hold
// is read back in the tests of the renderer.
TEST_F(RenderCommandTest, WritesPdfOrSvgByTheExtension) {
    // The rows use .PDF and .Svg, so the output format must be chosen by the extension in any
    // letter case.
    const QString drawing = Drawing();
    const struct {
        const char* name;
        QStringList options;
        QByteArray start;
    } rows[] = {
        {"plan.pdf", {}, "%PDF-"},
        {"plan.PDF", {QStringLiteral("--fit")}, "%PDF-"},
        {"plan.svg", {}, "<?xml"},
        {"fit.Svg", {QStringLiteral("--fit")}, "<?xml"},
    };
    for (const auto& row : rows) {
        const QString out = Path(QLatin1String(row.name));
        SCOPED_TRACE(row.name);
        // These rows run the separate program, not the in-process command, so PDF and SVG output
        // is also tested as a script would run it.
        const QuietCommandResult r = RunProgram(QStringList{drawing, out} + row.options);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, QString());
        EXPECT_TRUE(FileContents(out).startsWith(row.start));
    }
    // plan.svg and fit.Svg come from the same drawing and differ only by --fit, so equal files
    // would mean --fit had no effect on SVG output.
    EXPECT_NE(FileContents(Path(QStringLiteral("plan.svg"))),
              FileContents(Path(QStringLiteral("fit.Svg"))));
}

} // namespace
