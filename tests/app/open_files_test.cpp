#include "form_fixture.h"

#include "cli/info_command.h"
#include "cli/render_command.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "support/file_contents.h"
#include "support/jwc_test_writer.h"

#include <QDir>
#include <QLabel>

namespace {

// The window and the command-line tool open files through the same registry of kinds and the
// same open sequence; one table says what each makes of sound, damaged, foreign and unknown
// files.
class OpenFilesTest : public FormTest {
protected:
    std::unique_ptr<TestForm> MakeRealForm() {
        return std::make_unique<TestForm>(paths, MakeJwDocuments(paths.TempDir));
    }

    struct CliResult {
        int code = -1;
        QString out, err;
    };
    template <class Command>
    static CliResult Run(Command command, const QStringList& args) {
        CliResult r;
        QTextStream out(&r.out), err(&r.err);
        r.code = command(args, out, err);
        out.flush();
        err.flush();
        return r;
    }

    // The bytes of a document written by its own writer.
    template <class Doc>
    QByteArray Written(Doc& d, const QString& name, int version) {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(d.FileOut(path, version)) << qPrintable(d.LastError);
        return FileContents(path);
    }
    QByteArray Drawing() {
        TJwwData d;
        d.DataDefaultSet();
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 10, 0));
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 5, 10, 5));
        EXPECT_TRUE(d.AddEntPost());
        return Written(d, QStringLiteral("written.jww"), 700);
    }
    QByteArray Figure() {
        TJwsData d;
        d.DataDefaultSet();
        EXPECT_TRUE(d.AddEntLine(0, 0, 0, 2, 1, 0, 0, 0, 0, 10, 0));
        EXPECT_TRUE(d.AddEntPost());
        return Written(d, QStringLiteral("written.jws"), 600);
    }
    static QByteArray OldDrawing() {
        TJwcData d;
        d.Enthd.jwID = QStringLiteral("jw_cad(c)data.......a.f.m...............");
        d.EntLine = {{0, 0, 10, 0, 1, 1, 0, 0, 0, 0}};
        return JwcTestWriter::File(d);
    }
    static QByteArray Symbol() {
        TJwkData d;
        d.Enthd.jwID = QStringLiteral("jw_cad(c)sym...........................");
        d.EntTen = {{1, 1, 0, 1, 0, 0}};
        return JwcTestWriter::JwkFile(d);
    }
};

TEST_F(OpenFilesTest, WindowAndToolAlike) {
    const QByteArray drawing = Drawing();
    const QByteArray figure = Figure();
    const QString partial = TForm1::kPartialReadMessage;
    const QByteArray oldDrawing = OldDrawing();
    const QByteArray symbol = Symbol();
    const int none = TForm1::JwNone, jww = TForm1::JwJww, jws = TForm1::JwJws;
    const int jwc = TForm1::JwJwc, jwk = TForm1::JwJwk;
    // Files that cannot be opened are said so by the window with the reason, and by the tool
    // with an exit code that is not 0 (info still prints what the check found).
    const QString notJww = QStringLiteral("Jw_cad図面ファイル（.jww）ではないか");
    const QString notJws = QStringLiteral("Jw_cad図形ファイル（.jws）ではないか");
    const QString notJwc = QStringLiteral("JW_CAD図面ファイル（.jwc）ではないか");
    const QString notJwk = QStringLiteral("JW_CAD図形ファイル（.jwk）ではないか");
    const QString notJw = QStringLiteral("Jw_cadのファイルではありません");
    const struct Row {
        const char* name;
        QByteArray content;    // a folder when null
        int opens;             // the kind the window shows it as (and the tool reads), or none
        QString windowMessage; // the whole message of a partial read, a part of any other
        int infoCode;
        const char* info; // on stdout or stderr
        int renderCode;
        const char* renderErr;
    } rows[] = {
        {"plan.jww", drawing, jww, "", 0, "\"read\": true", 0, ""},
        {"PLAN.JwW", drawing, jww, "", 0, "\"read\": true", 0, ""},
        {"cut.jww", drawing.left(drawing.size() - 30), jww, partial, 0,
         "is damaged (File I/O Error)", 0, "is damaged (File I/O Error)"},
        {"foreign.jww", "JwsData.\xbc\x02\0\0", none, notJww, 1,
         "is not a JWW drawing of a known version", 1, "is not a JWW drawing of a known version"},
        {"text.jww", "A text file, not a drawing.\n", none, notJww, 1,
         "is not a JWW drawing of a known version", 1, "is not a JWW drawing of a known version"},
        {"empty.jww", QByteArray(""), none, QStringLiteral("空のファイルです"), 1,
         "is not a JWW drawing of a known version", 1, "is not a JWW drawing of a known version"},
        {"old.jww", drawing.left(8) + QByteArray("\xdb\0\0\0", 4), none, notJww, 1,
         "is not a JWW drawing of a known version", 1, "is not a JWW drawing of a known version"},
        {"part.jws", figure, jws, "", 0, "\"read\": true", 0, ""},
        {"cut.JWS", figure.left(figure.size() - 10), jws, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        // A figure whose version can be seen passes the check, even when its header is cut.
        {"short.jws", figure.left(300), jws, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"tiny.jws", figure.left(200), none, notJws, 1, "is not a JWS figure of a known version", 1,
         "is not a JWS figure of a known version"},
        {"drawing.jws", drawing, none, notJws, 1, "\"check\": false", 1,
         "is not a JWS figure of a known version"},
        {"old.JWC", oldDrawing, jwc, "", 0, "\"read\": true", 0, ""},
        {"cut.jwc", oldDrawing.left(oldDrawing.size() - 5), jwc, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"tiny.jwc", "jw_cad(c)data", none, notJwc, 1, "is not a JWC drawing of a known version", 1,
         "is not a JWC drawing of a known version"},
        {"sym.jwk", symbol, jwk, "", 0, "\"read\": true", 0, ""},
        {"cut.jwk", symbol.left(symbol.size() - 5), jwk, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"drawing.jwk", oldDrawing, none, notJwk, 1, "is not a JWK symbol of a known version", 1,
         "is not a JWK symbol of a known version"},
        {"plan.txt", drawing, none, notJw, 2, "unknown file type", 2, "unknown file type"},
        {"plan.jww.bak", drawing, none, notJw, 2, "unknown file type", 2, "unknown file type"},
        // A file without extension is known by its first bytes, as the desktop knows it.
        {"plan", drawing, jww, "", 0, "\"read\": true", 0, ""},
        {"old_house", oldDrawing, jwc, "", 0, "\"read\": true", 0, ""},
        {"notes", "A text file, not a drawing.\n", none,
         QStringLiteral("拡張子がなく、内容からもJw_cadの図面とは分かりません"), 2,
         "unknown file type", 2, "unknown file type"},
        {"folder.jww", QByteArray(), none, QStringLiteral("フォルダーです"), 1, "not a file", 1,
         "not a file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString fn = tmp.filePath(QString::fromLatin1(row.name));
        if (row.content.isNull())
            ASSERT_TRUE(QDir().mkpath(fn));
        else
            MakeFile(row.name, row.content);

        auto form = MakeRealForm();
        form->JwFileOpen(fn);
        EXPECT_EQ(form->windowTitle(), row.opens != none ? "Rurozu - " + fn : TForm1::kCaption);
        EXPECT_EQ(form->Docs.JwType, row.opens);
        if (row.opens != none) {
            EXPECT_EQ(form->messages,
                      row.windowMessage.isEmpty() ? QStringList() : QStringList{row.windowMessage});
        } else {
            ASSERT_EQ(form->messages.size(), 1);
            EXPECT_TRUE(form->messages[0].contains(QDir::toNativeSeparators(fn)));
            EXPECT_TRUE(form->messages[0].contains(row.windowMessage))
                << qPrintable(form->messages[0]);
        }
        form->close();

        const CliResult info = Run(RunInfo, {"info", fn});
        EXPECT_EQ(info.code, row.infoCode);
        EXPECT_TRUE((info.out + info.err).contains(QLatin1String(row.info)))
            << qPrintable(info.out + info.err);

        const QString png = tmp.filePath("out.png");
        QFile::remove(png);
        const CliResult render = Run(RunRender, {"render", "--size", "64x48", fn, png});
        EXPECT_EQ(render.code, row.renderCode);
        EXPECT_TRUE(render.err.contains(QLatin1String(row.renderErr))) << qPrintable(render.err);
        EXPECT_EQ(QFile::exists(png), row.renderCode == 0);
    }
}

// A file that cannot be opened leaves the drawing shown before as it was: the document, the
// title, the status bar and the picture.
TEST_F(OpenFilesTest, FailureKeepsWhatWasShown) {
    MakeFile("plan.jww", Drawing());
    auto form = MakeRealForm();
    form->JwFileOpen(tmp.filePath("plan.jww"));
    form->FinishRender();
    const QString status = form->Label2->text();
    const QImage shown = form->RepBmp;
    ASSERT_FALSE(shown.isNull());

    for (const QString& bad : {MakeFile("text.jww", "not a drawing"), tmp.filePath("gone.jww")}) {
        SCOPED_TRACE(qPrintable(bad));
        form->messages.clear();
        form->OpenDialogAccepted(bad);
        form->FinishRender();
        EXPECT_EQ(form->messages.size(), 1);
        EXPECT_EQ(form->Docs.JwType, TForm1::JwJww);
        EXPECT_EQ(form->windowTitle(), "Rurozu - " + tmp.filePath("plan.jww"));
        EXPECT_EQ(form->Label2->text(), status);
        EXPECT_EQ(form->RepBmp, shown);
    }
}

// A name on the command line may be gone: the window and the tool say so.
TEST_F(OpenFilesTest, MissingFile) {
    const QString fn = tmp.filePath("gone.jww");
    auto form = MakeRealForm();
    form->JwFileOpen(fn);
    EXPECT_EQ(form->windowTitle(), TForm1::kCaption);
    ASSERT_EQ(form->messages.size(), 1);
    EXPECT_TRUE(form->messages[0].contains(QDir::toNativeSeparators(fn)));
    EXPECT_TRUE(form->messages[0].contains(QStringLiteral("ファイルが見つかりません")));
    form->close();
    const CliResult info = Run(RunInfo, {"info", fn});
    EXPECT_EQ(info.code, 1);
    EXPECT_TRUE(info.err.contains("gone.jww: no such file")) << qPrintable(info.err);
}

} // namespace
