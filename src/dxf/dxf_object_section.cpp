/*
 * Writes the OBJECTS section: the root dictionary and its entries, image reactors, the colour,
 * group, layout and plot-style dictionaries, a placeholder, one LAYOUT for model space and one per
 * layout, and, when there are images, the image dictionary, raster variables and IMAGEDEF records.
 * Every handle is derived from ltn_, dictionaries_, blockRecords_, fileHandles_ and
 * writtenImages_, which must be filled before Objects runs. The root dictionary is L + 3, the
 * image dictionary L + 4, the raster variables L + 5, the placeholder 1, the model layout 2 and
 * layout i gets i + 2.
 */
#include "common/file_utils.h"
#include "dxf/dxf_file_writer.h"
#include "dxf/dxf_model.h"

#include <algorithm>
#include <tuple>

namespace {

QString LayoutName(int i) {
    return QStringLiteral("レイアウト%1").arg(i);
}

} // namespace

// A sorted copy by rank, then number; writtenImages_ keeps its own order.
std::vector<TDxfFileWriter::TWrittenImage> TDxfFileWriter::WrittenImages() const {
    std::vector<TWrittenImage> out = writtenImages_;
    std::sort(out.begin(), out.end(), [](const TWrittenImage& a, const TWrittenImage& b) {
        return std::tie(a.rank, a.no) < std::tie(b.rank, b.no);
    });
    return out;
}

// The reactor names the root dictionary at ltn_ + 3, the handle Objects gives it.
void TDxfFileWriter::DictionaryHead(int handle, std::string_view type) {
    w_.Keyword(0, type);
    w_.Handle(5, quint64(handle));
    ReactorBlock(ltn_ + 3);
    w_.Keyword(100, "AcDbDictionary");
    w_.Int(281, 1);
}

void TDxfFileWriter::Objects() {
    const int L = ltn_;
    const int D = dictionaries_; // the colour, group, layout and plot-style dictionaries
    const bool images = !m_.deFList.isEmpty();
    const std::vector<TWrittenImage> written = WrittenImages();

    w_.Keyword(0, "SECTION");
    w_.Keyword(2, "OBJECTS");
    w_.Keyword(0, "DICTIONARY");
    w_.Handle(5, quint64(L + 3));
    // The root dictionary has no owner, so its owner handle is 0.
    w_.Handle(330, 0);
    w_.Keyword(100, "AcDbDictionary");
    w_.Int(281, 1);
    const std::pair<std::string_view, int> entries[] = {
        {"ACAD_COLOR", D},          {"ACAD_GROUP", D + 1},
        {"ACAD_LAYOUT", D + 2},     {"ACAD_PLOTSTYLENAME", D + 3},
        {"ACAD_IMAGE_DICT", L + 4}, {"ACAD_IMAGE_VARS", L + 5}};
    // Without images only the first four entries are written, since the two image handles exist
    // only in the images branch below.
    for (int i = 0; i < (images ? 6 : 4); ++i) {
        w_.Keyword(3, entries[i].first);
        w_.Handle(350, quint64(entries[i].second));
    }

    // Only images that were written have reactors: one that was not has no handle to give.
    for (const TWrittenImage& image : written) {
        // A reactor takes the handle after its image's, and both owner groups point back at the
        // image.
        const int h = image.handle;
        w_.Keyword(0, "IMAGEDEF_REACTOR");
        w_.Handle(5, quint64(h + 1));
        w_.Handle(330, quint64(h));
        w_.Keyword(100, "AcDbRasterImageDefReactor");
        w_.Int9(90, 2);
        w_.Handle(330, quint64(h));
    }

    DictionaryHead(D);
    DictionaryHead(D + 1);
    DictionaryHead(D + 2);
    w_.Keyword(3, "Model");
    w_.Handle(350, 2);
    // These entries match the LAYOUT handles below: with L = 2, "Model" is 2, layout 1 is 3 and
    // layout 2 is 4.
    for (int i = 1; i <= L; ++i) {
        w_.Text(3, LayoutName(i));
        w_.Handle(350, quint64(i + 2));
    }
    DictionaryHead(D + 3, "ACDBDICTIONARYWDFLT");
    // Both the "Normal" entry and the default point at handle 1, the placeholder written next.
    Fixed({{3, "Normal"}, {350, "1"}, {100, "AcDbDictionaryWithDefault"}, {340, "1"}});

    w_.Keyword(0, "ACDBPLACEHOLDER");
    w_.Handle(5, 1);
    ReactorBlock(D + 3);

    const int hb = blockRecords_;
    w_.Keyword(0, "LAYOUT");
    w_.Handle(5, 2);
    ReactorBlock(D + 2);
    // The model layout belongs to block record hb + 1, layout i to hb + i + 1.
    Layout(QStringLiteral("Model"), m_.papx, m_.papy, 11952, 0, 0, hb + 1);
    for (int i = 1; i <= L; ++i) {
        double pw = m_.papx, ph = m_.papy;
        if (m_.Spa == 1 && i == 2) pw = ph = 0;
        if (m_.Spa == 2) {
            // Layout i takes the size of frame i - 1; a layout past the last frame gets 0 by 0.
            const bool framed = i <= m_.zw_w.size();
            pw = framed ? m_.zw_w[i - 1].x2 - m_.zw_w[i - 1].x1 : 0;
            ph = framed ? m_.zw_w[i - 1].y2 - m_.zw_w[i - 1].y1 : 0;
        }
        w_.Keyword(0, "LAYOUT");
        w_.Handle(5, quint64(i + 2));
        ReactorBlock(D + 2);
        Layout(LayoutName(i), pw, ph, 688, 5, i, hb + i + 1);
    }

    if (images) {
        DictionaryHead(L + 4);
        for (int k = 0; k < int(m_.deFList.size()); ++k) {
            w_.Text(3, NameOf(m_.deFList[k].dst));
            // fileHandles_ is indexed like deFList and needs an entry for each file.
            w_.Handle(350, quint64(fileHandles_[size_t(k)]));
        }
        w_.Keyword(0, "RASTERVARIABLES");
        w_.Handle(5, quint64(L + 5));
        ReactorBlock(L + 3);
        w_.Keyword(100, "AcDbRasterVariables");
        w_.Int9(90, 0);
        Fixed({{70, "1"}, {71, "1"}, {72, "1"}});
        for (int k = 0; k < int(m_.deFList.size()); ++k) {
            const TDXF_FileNameList& f = m_.deFList[k];
            w_.Keyword(0, "IMAGEDEF");
            w_.Handle(5, quint64(fileHandles_[size_t(k)]));
            // The image dictionary comes first, then the reactor of every written image of file k,
            // so an unused file lists the dictionary alone.
            w_.Keyword(102, "{ACAD_REACTORS");
            w_.Handle(330, quint64(L + 4));
            for (const TWrittenImage& image : written)
                if (image.file == k) w_.Handle(330, quint64(image.handle + 1));
            w_.Keyword(102, "}");
            w_.Handle(330, quint64(L + 4));
            w_.Keyword(100, "AcDbRasterImageDef");
            w_.Int9(90, 0);
            w_.Text(1, NameOf(f.dst));
            w_.Real(10, f.ix);
            w_.Real(20, f.iy);
            // One pixel's size in the drawing: sx 100 over ix 200 gives 0.5.
            w_.Real(11, f.sx / f.ix);
            w_.Real(21, f.sy / f.iy);
            w_.Int(280, 1);
            w_.Int(281, 0);
        }
    }
    EndSec();
}

// Writes the plot settings and layout body after the caller's type, handle and reactors; pw and ph
// are the paper size, while the limits always come from papx and papy.
void TDxfFileWriter::Layout(const QString& name, double pw, double ph, int flags, int plotType,
                            int tab, int owner) {
    Fixed({{100, "AcDbPlotSettings"},
           {1, ""},
           {2, "none_device"},
           {4, ""},
           {6, ""},
           {40, "0.0"},
           {41, "0.0"},
           {42, "0.0"},
           {43, "0.0"}});
    w_.Real(44, pw);
    w_.Real(45, ph);
    Fixed({{46, "0.0"},
           {47, "0.0"},
           {48, "0.0"},
           {49, "0.0"},
           {140, "0.0"},
           {141, "0.0"},
           {142, "1.0"},
           {143, "1.0"}});
    w_.Int(70, flags);
    Fixed({{72, "1"}, {73, "0"}});
    w_.Int(74, plotType);
    Fixed({{7, ""}, {75, "16"}, {147, "1.0"}, {148, "0.0"}, {149, "0.0"}, {100, "AcDbLayout"}});
    w_.Text(1, name);
    w_.Int(70, 1);
    w_.Int(71, tab);
    Fixed({{10, "0.0"}, {20, "0.0"}});
    w_.Real(11, m_.papx);
    w_.Real(21, m_.papy);
    Point(12, 0, 0);
    Point(14, m_.MinWx, m_.MinWy);
    Point(15, m_.MaxWx, m_.MaxWy);
    w_.Keyword(146, "0.0");
    Point(13, 0, 0);
    Fixed(
        {{16, "1.0"}, {26, "0.0"}, {36, "0.0"}, {17, "0.0"}, {27, "1.0"}, {37, "0.0"}, {76, "0"}});
    w_.Handle(330, quint64(owner));
}
