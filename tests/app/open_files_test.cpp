#include "form_fixture.h"

#include "cli/info_command.h"
#include "cli/render_command.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "support/file_contents.h"
#include "support/jwc_test_writer.h"

#include <QDir>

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
    const struct Row {
        const char* name;
        QByteArray content; // a folder when null
        int opens;          // the kind the window shows it as (and the tool reads), or none
        QString windowMessage;
        int infoCode;
        const char* info; // on stdout for code 0, else on stderr
        int renderCode;
        const char* renderErr;
    } rows[] = {
        {"plan.jww", drawing, jww, "", 0, "\"read\": true", 0, ""},
        {"PLAN.JwW", drawing, jww, "", 0, "\"read\": true", 0, ""},
        {"cut.jww", drawing.left(drawing.size() - 30), jww, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"foreign.jww", "JwsData.\xbc\x02\0\0", none, "", 0, "\"check\": false", 1,
         "is not a JWW drawing of a known version"},
        {"empty.jww", QByteArray(""), none, "", 0, "\"check\": false", 1,
         "is not a JWW drawing of a known version"},
        {"old.jww", drawing.left(8) + QByteArray("\xdb\0\0\0", 4), none, "", 0, "\"check\": false",
         1, "is not a JWW drawing of a known version"},
        {"part.jws", figure, jws, "", 0, "\"read\": true", 0, ""},
        {"cut.JWS", figure.left(figure.size() - 10), jws, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        // A figure whose version can be seen passes the check, even when its header is cut.
        {"short.jws", figure.left(300), jws, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"tiny.jws", figure.left(200), none, "", 0, "\"check\": false", 1,
         "is not a JWS figure of a known version"},
        {"drawing.jws", drawing, none, "", 0, "\"check\": false", 1,
         "is not a JWS figure of a known version"},
        {"old.JWC", oldDrawing, jwc, "", 0, "\"read\": true", 0, ""},
        {"cut.jwc", oldDrawing.left(oldDrawing.size() - 5), jwc, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"tiny.jwc", "jw_cad(c)data", none, "", 0, "\"check\": false", 1,
         "is not a JWC drawing of a known version"},
        {"sym.jwk", symbol, jwk, "", 0, "\"read\": true", 0, ""},
        {"cut.jwk", symbol.left(symbol.size() - 5), jwk, partial, 0, "\"read\": false", 0,
         "is damaged (File I/O Error)"},
        {"drawing.jwk", oldDrawing, none, "", 0, "\"check\": false", 1,
         "is not a JWK symbol of a known version"},
        {"plan.txt", drawing, none, "", 2, "unknown file type", 2, "unknown file type"},
        {"plan.jww.bak", drawing, none, "", 2, "unknown file type", 2, "unknown file type"},
        {"folder.jww", QByteArray(), none, "", 1, "not a file", 1, "not a file"},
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
        EXPECT_EQ(form->messages,
                  row.windowMessage.isEmpty() ? QStringList() : QStringList{row.windowMessage});
        form->close();

        const CliResult info = Run(RunInfo, {"info", fn});
        EXPECT_EQ(info.code, row.infoCode);
        EXPECT_TRUE((info.code == 0 ? info.out : info.err).contains(QLatin1String(row.info)))
            << qPrintable(info.out + info.err);

        const QString png = tmp.filePath("out.png");
        QFile::remove(png);
        const CliResult render = Run(RunRender, {"render", "--size", "64x48", fn, png});
        EXPECT_EQ(render.code, row.renderCode);
        EXPECT_TRUE(render.err.contains(QLatin1String(row.renderErr))) << qPrintable(render.err);
        EXPECT_EQ(QFile::exists(png), row.renderCode == 0);
    }
}

// A missing file is nothing the window can pick, but a name on its command line may be gone:
// nothing changes, and the tool says why.
TEST_F(OpenFilesTest, MissingFile) {
    const QString fn = tmp.filePath("gone.jww");
    auto form = MakeRealForm();
    form->JwFileOpen(fn);
    EXPECT_EQ(form->windowTitle(), TForm1::kCaption);
    EXPECT_TRUE(form->messages.isEmpty());
    form->close();
    const CliResult info = Run(RunInfo, {"info", fn});
    EXPECT_EQ(info.code, 1);
    EXPECT_TRUE(info.err.contains("gone.jww: no such file")) << qPrintable(info.err);
}

} // namespace
