/*
 * Checks how the renderer turns a "^@BM" picture text into a single Image call, or into a frame
 * when the display mode is off. The fixture writes a 40 x 20 PNG beside the drawing and binds the
 * picture folder tmp/img. Each Draw clears the recording canvas first, so the returned calls
 * belong to that one text. Each expected Image string carries the picture's size, a source
 * rectangle in picture pixels, a target rectangle in view pixels and a matrix.
 */
#include "picture_test_support.h"

#include <string>

namespace {

constexpr Cardinal kGreen = 0xFF00FF00;
const std::string kIdentity = "[1 0 0 1 0 0]";
const std::string kWhole = "0 0,40 20"; // all of the 40 x 20 picture

// An image text with its base line along +x.
TEntJwwMoji ImageText(const QString& s, double x = 0, double y = -4) {
    TEntJwwMoji e;
    e.att = MakeAttr({.ltype = 1, .pen = 2});
    e.start_x = x;
    // With the default y of -4, the start lands on view pixel (50, 90), which is the lower left
    // corner of every unturned target below.
    e.start_y = y;
    // The end one unit to the right fixes the base line's direction along +x, which the turned
    // rows rely on.
    e.end_x = x + 1;
    e.end_y = y;
    e.str = s;
    return e;
}

// Builds the one call the canvas records: size, source rectangle, target rectangle, then matrix.
// Unturned pictures keep the identity matrix.
std::string ImageCall(const std::string& size, const std::string& source, const std::string& target,
                      const std::string& matrix = kIdentity) {
    return "Image(" + size + "," + source + "," + target + "," + matrix + ")";
}

// The drawing in "dwg" beside a 40 x 20 picture, the document's picture folder "tmp/img".
class JwwDrawImageTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        Picture("dwg/pic.png", 40, 20);
        // The folder is created so that pictures written into it later in a test can be found; it
        // is bound with a trailing slash.
        ASSERT_TRUE(QDir().mkpath(Path("tmp/img")));
        doc.BindImageFolder = Path("tmp/img") + "/";
    }

    using PictureTest::Draw;
    // Draws one image text on a fresh canvas and returns what it recorded. With a dcol of 0, the
    // colour comes from the layer's pen, as the frame test's last check shows.
    Calls Draw(const QString& s, bool dispmode = true, Cardinal dcol = 0) {
        canvas.Forget();
        Draw().GLDrawImage(dispmode, dcol, ImageText(s));
        return canvas.calls;
    }
};

// A width of 10 drawing units becomes 100 view pixels. The picture's 40 x 20 proportions make the
// height 5 units, so the box runs from x 50 to 150 and from y 90 up to 40.
TEST_F(JwwDrawImageTest, SimpleFormKeepsThePictureProportionsFullFormTrimsAndTurns) {
    // Read as x' = y - 40 and y' = 140 - x, the turned row's matrix maps (50, 90) to itself and
    // (150, 90) to (50, -10). In the last row, source 20 0,30 10 is a square that matches the 10 x
    // 10 box filling 50 -10 to 150 90.
    const struct {
        const char* text;
        std::string call;
    } rows[] = {
        // The width alone or with a height that is not used: 10 wide, 5 high.
        {"^@BMpic.png,10", ImageCall("40x20", kWhole, "50 40,150 90")},
        {"^@BMpic.png,10,3", ImageCall("40x20", kWhole, "50 40,150 90")},
        // The full form shows the part with the box's proportions, here all of it, turned
        // about its lower left corner (50, 90).
        {"^@BMpic.png,10,5,0,0,1,90",
         ImageCall("40x20", kWhole, "50 40,150 90", "[0 -1 1 0 -40 140]")},
        {"^@BMpic.png,10,10,0.5,0.5,0.25", ImageCall("40x20", "20 0,30 10", "50 -10,150 90")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Draw(row.text), Calls({row.call})) << row.text;
}

// Each row is drawn twice. With the display mode nothing appears; without it a frame appears only
// when the text names a file, even one that is missing, unreadable or has a refused name.
TEST_F(JwwDrawImageTest, TextsThatShowNoPicture) {
    // Valid PNG data is written under a .svg name and under a name without an extension, so those
    // rows are refused for their names, not their contents.
    Picture("dwg/pic.svg", 40, 40, "PNG");
    Picture("dwg/pic", 40, 40, "PNG");
    // Sixty-four bytes that are not an image, giving a file that exists but cannot be read as a
    // picture.
    Written("dwg/broken.png", QByteArray(64, '\x7f'));
    const struct {
        const char* text;
        bool framed; // without the display mode
    } rows[] = {
        {"^@BMpic.svg,4,2", true},    {"^@BMpic,4,2", true},  {"^@BMmissing.png,4,2", true},
        {"^@BMbroken.png,4,2", true}, {"^@BMpic.png", false}, // no comma: no file name
        {"^@BM,10,10", false},        {"pic.png,10", false},  {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(Draw(row.text).empty()) << row.text;
        EXPECT_EQ(Drawn(Draw(row.text, false)), row.framed ? Calls({"Polyline"}) : Calls())
            << row.text;
    }
}

// The 4 x 2 box is 40 x 20 pixels. Its frame starts at the lower left corner (50, 90), goes right,
// up and left, and closes on the start; stroke and fill are set to the given colour first.
TEST_F(JwwDrawImageTest, WithoutDisplayModeAFrameInThePenColour) {
    EXPECT_EQ(Draw("^@BMmissing.png,4,2", false, kGreen),
              Calls({"Stroke(#ff00ff00,1,Solid)", "Fill(#ff00ff00)",
                     "Polyline[50 90,90 90,90 70,50 70,50 90]"}));
    // Turned with the picture.
    EXPECT_EQ(Draw("^@BMpic.png,4,2,0,0,1,90", false, kGreen),
              Calls({"Stroke(#ff00ff00,1,Solid)", "Fill(#ff00ff00)",
                     "Polyline[50 90,50 50,30 50,30 90,50 90]"}));
    // The layer's pen unless a colour is given.
    const std::string pen = QString::asprintf("#%08x", att.GetAttrColcol(2)).toStdString();
    // With dcol 0, the stroke takes layer pen 2's colour from att, formatted as #aarrggbb to match
    // the canvas record.
    EXPECT_EQ(Draw("^@BMpic.png,4,2", false).front(), "Stroke(" + pen + ",1,Solid)");
}

// A Windows path is reduced to its file name and matched without regard to case, beside the
// drawing or in the picture folder. The recorded size shows which file was found: 40x20 is
// dwg/pic.png and 30x30 is tmp/img/scan.png.
TEST_F(JwwDrawImageTest, NamesFromAnotherMachineFoundByTheirFileName) {
    Picture("tmp/img/scan.png", 30, 30);
    const struct {
        const char* text;
        std::string size;
    } rows[] = {
        {"^@BMC:\\Users\\me\\Pictures\\PIC.PNG,10", "40x20"}, // beside the drawing
        {"^@BMD:\\scans\\Scan.png,10", "30x30"},              // in the picture folder
        {"^@BM%temp%scan.png,10", "30x30"},
        {"^@BM%temp%SCAN.PNG,10", "30x30"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Drawn(Draw(row.text)), Calls({"Image"})) << row.text;
    for (const auto& row : rows)
        EXPECT_EQ(Draw(row.text).front().substr(0, 6 + row.size.size()), "Image(" + row.size)
            << row.text;
}

// Each text tries to reach tmp/x.png or x.png outside the picture folder, using .., a drive letter
// or a leading slash; none of them shows a picture.
TEST_F(JwwDrawImageTest, CarriedPicturesStayInsideThePictureFolder) {
    Picture("tmp/x.png", 40, 40);
    Picture("x.png", 40, 40);
    const char* const texts[] = {
        "^@BM%temp%..\\x.png,10",       "^@BM%temp%../x.png,10", "^@BM%temp%..\\..\\x.png,10",
        "^@BM%temp%sub/../../x.png,10", "^@BM%temp%C:x.png,10",  "^@BM%temp%/x.png,10",
    };
    for (const char* text : texts)
        EXPECT_TRUE(Draw(text).empty()) << text;
    // Only the folder's own file of that name is ever shown.
    Picture("tmp/img/x.png", 30, 30);
    // A 30 x 30 picture in a box 10 wide is 10 high, so its target runs 100 pixels up from y 90 to
    // -10.
    for (const char* text : texts)
        EXPECT_EQ(Draw(text), Calls({ImageCall("30x30", "0 0,30 30", "50 -10,150 90")})) << text;
}

TEST_F(JwwDrawImageTest, InsideBlocks) {
    // The text at the origin goes through b1..b4 and then moves to (bx, by); without lf, the
    // result is divided by sc. So a 0.5 matrix gives 50 x 25 pixels at (50, 90), and sc 2 gives
    // the same size at (0, -2), bottom pixel 70. Turned at (5, 0), the corner lands on (100, 50),
    // which x' = y + 50, y' = 150 - x keeps fixed.
    const struct {
        const char* what;
        const char* text;
        bool dispmode, lf;
        double sc, bx, by, b1, b2, b3, b4;
        Calls calls;
    } rows[] = {
        {"scaled by 0.5",
         "^@BMpic.png,10,5",
         true,
         false,
         1,
         0,
         -4,
         0.5,
         0,
         0,
         0.5,
         {ImageCall("40x20", kWhole, "50 65,100 90")}},
        {"divided by 2",
         "^@BMpic.png,10,5",
         true,
         false,
         2,
         0,
         -4,
         1,
         0,
         0,
         1,
         {ImageCall("40x20", kWhole, "50 45,100 70")}},
        {"divisor ignored",
         "^@BMpic.png,10,5",
         true,
         true,
         2,
         0,
         -4,
         1,
         0,
         0,
         1,
         {ImageCall("40x20", kWhole, "50 40,150 90")}},
        {"turned by 90",
         "^@BMpic.png,4,2",
         true,
         false,
         1,
         5,
         0,
         0,
         -1,
         1,
         0,
         {ImageCall("40x20", kWhole, "100 30,140 50", "[0 -1 1 0 50 150]")}},
        {"turned frame",
         "^@BMpic.png,4,2",
         false,
         false,
         1,
         5,
         0,
         0,
         -1,
         1,
         0,
         {"Stroke(#ff00ff00,1,Solid)", "Fill(#ff00ff00)",
          "Polyline[100 50,100 10,80 10,80 50,100 50]"}},
    };
    for (const auto& row : rows) {
        canvas.Forget();
        // The image text at the definition's origin.
        Draw().GLDrawImage2(row.dispmode, kGreen, ImageText(row.text, 0, 0),
                            {row.lf, row.sc, row.bx, row.by, row.b1, row.b2, row.b3, row.b4});
        EXPECT_EQ(canvas.calls, row.calls) << row.what;
    }
}

// Every kind of text, drawn both directly and in a block, with and without the display mode, must
// leave the file listing unchanged.
TEST_F(JwwDrawImageTest, DrawingCreatesAndRemovesNoFile) {
    Picture("tmp/img/scan.png", 30, 30);
    Written("dwg/broken.png", QByteArray(64, '\x7f'));
    const QStringList before = Listing();
    const char* const texts[] = {
        "^@BMpic.png,10",        "^@BMpic.png,10,5,0.2,0.2,0.5,30",
        "^@BM%temp%scan.png,10", "^@BM%temp%..\\pic.png,10",
        "^@BMbroken.png,10",     "^@BMmissing.png,10",
        "^@BMC:\\x\\PIC.PNG,10",
    };
    for (const char* text : texts)
        for (const bool dispmode : {true, false}) {
            Draw().GLDrawImage(dispmode, 0, ImageText(text));
            Draw().GLDrawImage2(dispmode, 0, ImageText(text), TBlockArgs());
        }
    EXPECT_EQ(Listing(), before);
}

} // namespace
