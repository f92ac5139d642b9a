/*
 * Writes the HEADER and CLASSES sections from two constant tables. Each HeaderRow is kept or
 * skipped by a version bit; its value is either copied as text or, when it starts with "=", looked
 * up by Computed in a HeaderValues built for this file. Those values are the model's extents and
 * paper size times the writer's scale, the source file's times as Julian dates, and the handle
 * seed Write counted. Classes writes one CLASS record per kept ClassRow, dropping the two rows
 * flagged Only2000 for R2007 and the four image rows when the model lists no image files.
 */
#include "common/file_utils.h"
#include "dxf/dxf_file_writer.h"
#include "dxf/dxf_model.h"

#include <string_view>

namespace {

// Each write uses exactly one of R12, R2000 and R2007. A row is kept when its mask shares that
// bit, so NEW (6) means R2000 and R2007, and ALL (7) means every version.
enum Versions : unsigned char { R12 = 1, R2000 = 2, R2007 = 4, NEW = R2000 | R2007, ALL = 7 };

// One group of a header variable; a row without a name continues the variable above. A value
// starting with "=" is computed when the file is written (see HeaderWriter::Computed); the
// others are written as they stand, integers right-aligned by their group code's type.
struct HeaderRow {
    const char* name;
    unsigned char versions;
    int code;
    const char* value;
};

// Expands to three rows, the name on the first and codes 10, 20 and 30 each holding "0.0"; the
// macro is undefined right after the table.
#define ZERO3(name, v)                                                                             \
    {name, v, 10, "0.0"}, {nullptr, v, 20, "0.0"}, {                                               \
        nullptr, v, 30, "0.0"                                                                      \
    }

// The variables of the HEADER section in writing order. The variables that would point at
// objects this writer never makes ($CMATERIAL, $INTERFEREOBJVS, $INTERFEREVPVS) are left out:
// readers use their defaults instead of following a handle to nothing.
constexpr HeaderRow kHeader[] = {
    {"$ACADVER", R12, 1, "AC1009"},
    {"$ACADVER", R2000, 1, "AC1015"},
    {"$ACADVER", R2007, 1, "AC1021"},
    {"$ACADMAINTVER", R2000, 70, "20"},
    {"$ACADMAINTVER", R2007, 70, "25"},
    {"$DWGCODEPAGE", ALL, 3, "ANSI_932"},
    {"$LASTSAVEDBY", R2007, 1, "Melorn"},
    ZERO3("$INSBASE", ALL),
    {"$EXTMIN", ALL, 10, "=minx"},
    {nullptr, ALL, 20, "=miny"},
    {nullptr, ALL, 30, "0.0"},
    {"$EXTMAX", ALL, 10, "=maxx"},
    {nullptr, ALL, 20, "=maxy"},
    {nullptr, ALL, 30, "0.0"},
    {"$LIMMIN", ALL, 10, "0.0"},
    {nullptr, ALL, 20, "0.0"},
    {"$LIMMAX", ALL, 10, "=papx"},
    {nullptr, ALL, 20, "=papy"},
    {"$ORTHOMODE", ALL, 70, "0"},
    {"$REGENMODE", ALL, 70, "1"},
    {"$FILLMODE", ALL, 70, "1"},
    {"$QTEXTMODE", ALL, 70, "0"},
    {"$MIRRTEXT", ALL, 70, "0"},
    {"$DRAGMODE", R12, 70, "2"},
    {"$LTSCALE", ALL, 40, "=scale"},
    {"$OSMODE", R12, 70, "37"},
    {"$ATTMODE", ALL, 70, "1"},
    {"$TEXTSIZE", ALL, 40, "2.5"},
    {"$TRACEWID", ALL, 40, "1.0"},
    {"$TEXTSTYLE", R12, 7, "STANDARD"},
    {"$TEXTSTYLE", NEW, 7, "Standard"},
    {"$CLAYER", ALL, 8, "0"},
    {"$CELTYPE", R12, 6, "BYLAYER"},
    {"$CELTYPE", NEW, 6, "ByLayer"},
    {"$CECOLOR", ALL, 62, "256"},
    {"$CELTSCALE", NEW, 40, "1.0"},
    {"$DISPSILH", NEW, 70, "0"},
    {"$DIMSCALE", ALL, 40, "1.0"},
    {"$DIMASZ", ALL, 40, "2.5"},
    {"$DIMEXO", ALL, 40, "0.625"},
    {"$DIMDLI", ALL, 40, "3.75"},
    {"$DIMRND", ALL, 40, "0.0"},
    {"$DIMDLE", ALL, 40, "0.0"},
    {"$DIMEXE", ALL, 40, "1.25"},
    {"$DIMTP", ALL, 40, "0.0"},
    {"$DIMTM", ALL, 40, "0.0"},
    {"$DIMTXT", ALL, 40, "2.5"},
    {"$DIMCEN", ALL, 40, "2.5"},
    {"$DIMTSZ", ALL, 40, "0.0"},
    {"$DIMTOL", ALL, 70, "0"},
    {"$DIMLIM", ALL, 70, "0"},
    {"$DIMTIH", ALL, 70, "0"},
    {"$DIMTOH", ALL, 70, "0"},
    {"$DIMSE1", ALL, 70, "0"},
    {"$DIMSE2", ALL, 70, "0"},
    {"$DIMTAD", ALL, 70, "1"},
    {"$DIMZIN", ALL, 70, "8"},
    {"$DIMBLK", ALL, 1, ""},
    {"$DIMASO", ALL, 70, "1"},
    {"$DIMSHO", ALL, 70, "1"},
    {"$DIMPOST", ALL, 1, ""},
    {"$DIMAPOST", ALL, 1, ""},
    {"$DIMALT", ALL, 70, "0"},
    {"$DIMALTD", ALL, 70, "3"},
    {"$DIMALTF", ALL, 40, "0.03937007874016"},
    {"$DIMLFAC", ALL, 40, "1.0"},
    {"$DIMTOFL", ALL, 70, "1"},
    {"$DIMTVP", ALL, 40, "0.0"},
    {"$DIMTIX", ALL, 70, "0"},
    {"$DIMSOXD", ALL, 70, "0"},
    {"$DIMSAH", ALL, 70, "0"},
    {"$DIMBLK1", ALL, 1, ""},
    {"$DIMBLK2", ALL, 1, ""},
    {"$DIMSTYLE", ALL, 2, "ISO-25"},
    {"$DIMCLRD", ALL, 70, "0"},
    {"$DIMCLRE", ALL, 70, "0"},
    {"$DIMCLRT", ALL, 70, "0"},
    {"$DIMTFAC", ALL, 40, "1.0"},
    {"$DIMGAP", ALL, 40, "0.625"},
    {"$DIMJUST", NEW, 70, "0"},
    {"$DIMSD1", NEW, 70, "0"},
    {"$DIMSD2", NEW, 70, "0"},
    {"$DIMTOLJ", NEW, 70, "0"},
    {"$DIMTZIN", NEW, 70, "8"},
    {"$DIMALTZ", NEW, 70, "0"},
    {"$DIMALTTZ", NEW, 70, "0"},
    {"$DIMUPT", NEW, 70, "0"},
    {"$DIMDEC", NEW, 70, "2"},
    {"$DIMTDEC", NEW, 70, "2"},
    {"$DIMALTU", NEW, 70, "2"},
    {"$DIMALTTD", NEW, 70, "3"},
    {"$DIMTXSTY", NEW, 7, "Standard"},
    {"$DIMAUNIT", NEW, 70, "0"},
    {"$DIMADEC", NEW, 70, "0"},
    {"$DIMALTRND", NEW, 40, "0.0"},
    {"$DIMAZIN", NEW, 70, "0"},
    {"$DIMDSEP", NEW, 70, "44"},
    {"$DIMATFIT", NEW, 70, "3"},
    {"$DIMFRAC", NEW, 70, "0"},
    {"$DIMLDRBLK", NEW, 1, ""},
    {"$DIMLUNIT", NEW, 70, "2"},
    {"$DIMLWD", NEW, 70, "-2"},
    {"$DIMLWE", NEW, 70, "-2"},
    {"$DIMTMOVE", NEW, 70, "0"},
    {"$DIMFXL", R2007, 40, "1.0"},
    {"$DIMFXLON", R2007, 70, "0"},
    {"$DIMJOGANG", R2007, 40, "0.7853981633974483"},
    {"$DIMTFILL", R2007, 70, "0"},
    {"$DIMTFILLCLR", R2007, 70, "0"},
    {"$DIMARCSYM", R2007, 70, "0"},
    {"$DIMLTYPE", R2007, 6, ""},
    {"$DIMLTEX1", R2007, 6, ""},
    {"$DIMLTEX2", R2007, 6, ""},
    {"$LUNITS", ALL, 70, "2"},
    {"$LUPREC", ALL, 70, "4"},
    {"$SKETCHINC", ALL, 40, "1.0"},
    {"$FILLETRAD", ALL, 40, "0.0"},
    {"$AUNITS", ALL, 70, "0"},
    {"$AUPREC", ALL, 70, "0"},
    {"$MENU", ALL, 1, "."},
    {"$ELEVATION", ALL, 40, "0.0"},
    {"$PELEVATION", ALL, 40, "0.0"},
    {"$THICKNESS", ALL, 40, "0.0"},
    {"$LIMCHECK", ALL, 70, "0"},
    {"$BLIPMODE", R12, 70, "0"},
    {"$CHAMFERA", ALL, 40, "0.0"},
    {"$CHAMFERB", ALL, 40, "0.0"},
    {"$CHAMFERC", NEW, 40, "0.0"},
    {"$CHAMFERD", NEW, 40, "0.0"},
    {"$SKPOLY", ALL, 70, "0"},
    {"$TDCREATE", ALL, 40, "=tdcreate"},
    {"$TDUCREATE", NEW, 40, "=tducreate"},
    {"$TDUPDATE", ALL, 40, "=tdupdate"},
    {"$TDUUPDATE", NEW, 40, "=tduupdate"},
    {"$TDINDWG", ALL, 40, "=tdindwg"},
    {"$TDUSRTIMER", ALL, 40, "=tdindwg"},
    {"$USRTIMER", ALL, 70, "1"},
    {"$ANGBASE", ALL, 50, "0.0"},
    {"$ANGDIR", ALL, 70, "0"},
    {"$PDMODE", ALL, 70, "0"},
    {"$PDSIZE", ALL, 40, "0.0"},
    {"$PLINEWID", ALL, 40, "0.0"},
    {"$COORDS", R12, 70, "1"},
    {"$SPLFRAME", ALL, 70, "0"},
    {"$SPLINETYPE", ALL, 70, "6"},
    {"$SPLINESEGS", ALL, 70, "8"},
    {"$ATTDIA", R12, 70, "0"},
    {"$ATTREQ", R12, 70, "1"},
    {"$HANDLING", R12, 70, "1"},
    {"$HANDSEED", ALL, 5, "=handseed"},
    {"$SURFTAB1", ALL, 70, "6"},
    {"$SURFTAB2", ALL, 70, "6"},
    {"$SURFTYPE", ALL, 70, "6"},
    {"$SURFU", ALL, 70, "6"},
    {"$SURFV", ALL, 70, "6"},
    {"$UCSBASE", NEW, 2, ""},
    {"$UCSNAME", ALL, 2, ""},
    ZERO3("$UCSORG", ALL),
    {"$UCSXDIR", ALL, 10, "1.0"},
    {nullptr, ALL, 20, "0.0"},
    {nullptr, ALL, 30, "0.0"},
    {"$UCSYDIR", ALL, 10, "0.0"},
    {nullptr, ALL, 20, "1.0"},
    {nullptr, ALL, 30, "0.0"},
    {"$UCSORTHOREF", NEW, 2, ""},
    {"$UCSORTHOVIEW", NEW, 70, "0"},
    ZERO3("$UCSORGTOP", NEW),
    ZERO3("$UCSORGBOTTOM", NEW),
    ZERO3("$UCSORGLEFT", NEW),
    ZERO3("$UCSORGRIGHT", NEW),
    ZERO3("$UCSORGFRONT", NEW),
    ZERO3("$UCSORGBACK", NEW),
    {"$PUCSBASE", NEW, 2, ""},
    {"$PUCSNAME", ALL, 2, ""},
    ZERO3("$PUCSORG", ALL),
    {"$PUCSXDIR", ALL, 10, "1.0"},
    {nullptr, ALL, 20, "0.0"},
    {nullptr, ALL, 30, "0.0"},
    {"$PUCSYDIR", ALL, 10, "0.0"},
    {nullptr, ALL, 20, "1.0"},
    {nullptr, ALL, 30, "0.0"},
    {"$PUCSORTHOREF", NEW, 2, ""},
    {"$PUCSORTHOVIEW", NEW, 70, "0"},
    ZERO3("$PUCSORGTOP", NEW),
    ZERO3("$PUCSORGBOTTOM", NEW),
    ZERO3("$PUCSORGLEFT", NEW),
    ZERO3("$PUCSORGRIGHT", NEW),
    ZERO3("$PUCSORGFRONT", NEW),
    ZERO3("$PUCSORGBACK", NEW),
    {"$USERI1", ALL, 70, "0"},
    {"$USERI2", ALL, 70, "0"},
    {"$USERI3", ALL, 70, "0"},
    {"$USERI4", ALL, 70, "0"},
    {"$USERI5", ALL, 70, "0"},
    {"$USERR1", ALL, 40, "0.0"},
    {"$USERR2", ALL, 40, "0.0"},
    {"$USERR3", ALL, 40, "0.0"},
    {"$USERR4", ALL, 40, "0.0"},
    {"$USERR5", ALL, 40, "0.0"},
    {"$WORLDVIEW", ALL, 70, "1"},
    {"$SHADEDGE", ALL, 70, "3"},
    {"$SHADEDIF", ALL, 70, "70"},
    {"$TILEMODE", ALL, 70, "1"},
    {"$MAXACTVP", ALL, 70, "64"},
    ZERO3("$PINSBASE", NEW),
    {"$PLIMCHECK", ALL, 70, "0"},
    ZERO3("$PEXTMIN", ALL),
    ZERO3("$PEXTMAX", ALL),
    {"$PLIMMIN", ALL, 10, "0.0"},
    {nullptr, ALL, 20, "0.0"},
    {"$PLIMMAX", ALL, 10, "12.0"},
    {nullptr, ALL, 20, "9.0"},
    {"$UNITMODE", ALL, 70, "0"},
    {"$VISRETAIN", ALL, 70, "1"},
    {"$PLINEGEN", ALL, 70, "0"},
    {"$PSLTSCALE", ALL, 70, "1"},
    {"$TREEDEPTH", NEW, 70, "3020"},
    {"$CMLSTYLE", NEW, 2, "Standard"},
    {"$CMLJUST", NEW, 70, "0"},
    {"$CMLSCALE", NEW, 40, "20.0"},
    {"$PROXYGRAPHICS", NEW, 70, "1"},
    {"$MEASUREMENT", NEW, 70, "1"},
    {"$CELWEIGHT", NEW, 370, "-1"},
    {"$ENDCAPS", NEW, 280, "0"},
    {"$JOINSTYLE", NEW, 280, "0"},
    {"$LWDISPLAY", NEW, 290, "0"},
    {"$INSUNITS", NEW, 70, "4"},
    {"$HYPERLINKBASE", NEW, 1, ""},
    {"$STYLESHEET", NEW, 1, ""},
    {"$XEDIT", NEW, 290, "1"},
    {"$CEPSNTYPE", NEW, 380, "0"},
    {"$PSTYLEMODE", NEW, 290, "1"},
    {"$FINGERPRINTGUID", NEW, 2, "{6019E739-C788-4E54-93F8-ECD6D3CB3CA4}"},
    {"$VERSIONGUID", NEW, 2, "{B40E65E2-8CF7-4087-AAED-9AA55CE0143C}"},
    {"$EXTNAMES", NEW, 290, "1"},
    {"$PSVPSCALE", NEW, 40, "0.0"},
    {"$OLESTARTUP", NEW, 290, "0"},
    {"$SORTENTS", R2007, 280, "127"},
    {"$INDEXCTL", R2007, 280, "0"},
    {"$HIDETEXT", R2007, 280, "1"},
    {"$XCLIPFRAME", R2007, 290, "0"},
    {"$HALOGAP", R2007, 280, "0"},
    {"$OBSCOLOR", R2007, 70, "257"},
    {"$OBSLTYPE", R2007, 280, "0"},
    {"$INTERSECTIONDISPLAY", R2007, 280, "0"},
    {"$INTERSECTIONCOLOR", R2007, 70, "257"},
    {"$DIMASSOC", R2007, 280, "2"},
    {"$PROJECTNAME", R2007, 1, ""},
    {"$CAMERADISPLAY", R2007, 290, "0"},
    {"$LENSLENGTH", R2007, 40, "50.0"},
    {"$CAMERAHEIGHT", R2007, 40, "0.0"},
    {"$STEPSPERSEC", R2007, 40, "2.0"},
    {"$STEPSIZE", R2007, 40, "6.0"},
    {"$3DDWFPREC", R2007, 40, "2.0"},
    {"$PSOLWIDTH", R2007, 40, "5.0"},
    {"$PSOLHEIGHT", R2007, 40, "80.0"},
    {"$LOFTANG1", R2007, 40, "1.570796326794896"},
    {"$LOFTANG2", R2007, 40, "1.570796326794896"},
    {"$LOFTMAG1", R2007, 40, "0.0"},
    {"$LOFTMAG2", R2007, 40, "0.0"},
    {"$LOFTPARAM", R2007, 70, "7"},
    {"$LOFTNORMALS", R2007, 280, "1"},
    {"$LATITUDE", R2007, 40, "37.795"},
    {"$LONGITUDE", R2007, 40, "-122.394"},
    {"$NORTHDIRECTION", R2007, 40, "0.0"},
    {"$TIMEZONE", R2007, 70, "-8000"},
    {"$LIGHTGLYPHDISPLAY", R2007, 280, "1"},
    {"$TILEMODELIGHTSYNCH", R2007, 280, "1"},
    {"$SOLIDHIST", R2007, 280, "1"},
    {"$SHOWHIST", R2007, 280, "1"},
    {"$DWFFRAME", R2007, 280, "2"},
    {"$DGNFRAME", R2007, 280, "0"},
    {"$REALWORLDSCALE", R2007, 290, "1"},
    {"$INTERFERECOLOR", R2007, 62, "1"},
    {"$CSHADOW", R2007, 280, "0"},
    {"$SHADOWPLANELOCATION", R2007, 40, "0.0"},
};

#undef ZERO3

// Days since 1 January 4713 BC at noon, the count of DXF's date variables.
constexpr double kJulianOfZeroDate = 2415018.5;
// Japan's offset from universal time, as the universal dates of the header assume.
constexpr double kNineHours = 0.375;

struct HeaderValues {
    double minx, miny, maxx, maxy, papx, papy, scale;
    double tdcreate, tdupdate;
    int handseed;
};

// The number behind a computed value ("=name").
double Computed(std::string_view name, const HeaderValues& v) {
    if (name == "minx") return v.minx;
    if (name == "miny") return v.miny;
    if (name == "maxx") return v.maxx;
    if (name == "maxy") return v.maxy;
    if (name == "papx") return v.papx;
    if (name == "papy") return v.papy;
    if (name == "scale") return v.scale;
    if (name == "tdcreate") return v.tdcreate;
    // The universal time is the local Julian date less 0.375 day, so 2460000.5 becomes
    // 2459999.875.
    if (name == "tducreate") return v.tdcreate - kNineHours;
    if (name == "tdupdate") return v.tdupdate;
    if (name == "tduupdate") return v.tdupdate - kNineHours;
    // The time in the drawing is the update date less the creation date; $TDUSRTIMER reuses it.
    if (name == "tdindwg") return v.tdupdate - v.tdcreate;
    // The int seed goes out as a double and comes back as an integer in Header, which writes it as
    // a handle.
    return v.handseed; // "handseed"
}

} // namespace

void TDxfFileWriter::Header(TDxfPairWriter& w, int handSeed) {
    const double s = scale_;
    // The file times of src_ are added to kJulianOfZeroDate, so a TDateTime of 0 becomes
    // 2415018.5.
    const TDateTime tc = FileCTime(src_), tw = FileWTime(src_);
    // Extents and paper size are scaled by scale_, so MaxWx 420 with scale 2 writes 840 for
    // $EXTMAX.
    const HeaderValues v{m_.MinWx * s,
                         m_.MinWy * s,
                         m_.MaxWx * s,
                         m_.MaxWy * s,
                         m_.papx * s,
                         m_.papy * s,
                         s,
                         tc + kJulianOfZeroDate,
                         tw + kJulianOfZeroDate,
                         handSeed};
    // R12 is checked first, then v2007_; any other version is treated as R2000.
    const unsigned char version = r12_ ? R12 : v2007_ ? R2007 : R2000;

    w.Keyword(0, "SECTION");
    w.Keyword(2, "HEADER");
    for (const HeaderRow& row : kHeader) {
        // In the table each continuation row has its variable's mask, so a skipped variable drops
        // all of its groups together.
        if (!(row.versions & version)) continue;
        // Only the first row of a variable writes the name under code 9; continuation rows add
        // just their group.
        if (row.name) w.Keyword(9, row.name);
        const std::string_view value = row.value;
        if (value.starts_with('=')) {
            const double x = Computed(value.substr(1), v);
            // Only $HANDSEED has code 5 among the computed rows, and it is written as a handle;
            // every other computed value is written as a real under its own code.
            if (row.code == 5)
                w.Handle(5, quint64(x));
            else
                w.Real(row.code, x);
        } else {
            // Fixed values go out as their text stands, under the row's group code.
            w.Fixed(row.code, value);
        }
    }
    w.Keyword(0, "ENDSEC");
}

namespace {

// when chooses the versions: Always covers R2000 and R2007, Only2000 is dropped for R2007, and
// Images needs at least one image file entry in the model.
struct ClassRow {
    const char* record;
    const char* cls;
    int flags, instances, isEntity;
    enum { Always, Only2000, Images } when;
};

constexpr ClassRow kClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", 0, 1, 0, ClassRow::Always},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", 0, 0, 0, ClassRow::Only2000},
    {"LAYOUT", "AcDbLayout", 0, 0, 0, ClassRow::Only2000},
    {"DICTIONARYVAR", "AcDbDictionaryVar", 0, 5, 0, ClassRow::Always},
    {"TABLESTYLE", "AcDbTableStyle", 4095, 1, 0, ClassRow::Always},
    {"MATERIAL", "AcDbMaterial", 1153, 3, 0, ClassRow::Always},
    {"VISUALSTYLE", "AcDbVisualStyle", 4095, 16, 0, ClassRow::Always},
    {"SCALE", "AcDbScale", 1153, 33, 0, ClassRow::Always},
    {"MLEADERSTYLE", "AcDbMLeaderStyle", 4095, 2, 0, ClassRow::Always},
    {"CELLSTYLEMAP", "AcDbCellStyleMap", 1152, 5, 0, ClassRow::Always},
    {"RASTERVARIABLES", "AcDbRasterVariables", 0, 4, 0, ClassRow::Images},
    {"IMAGEDEF", "AcDbRasterImageDef", 0, 4, 0, ClassRow::Images},
    {"IMAGE", "AcDbRasterImage", 127, 5, 1, ClassRow::Images},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", 1, 4, 0, ClassRow::Images},
};

bool IsImageClass(const ClassRow& c) {
    return c.when == ClassRow::Images;
}

} // namespace

void TDxfFileWriter::Classes() {
    w_.Keyword(0, "SECTION");
    w_.Keyword(2, "CLASSES");
    for (const ClassRow& c : kClasses) {
        if (c.when == ClassRow::Only2000 && v2007_) continue;
        if (IsImageClass(c) && m_.deFList.isEmpty()) continue;
        w_.Keyword(0, "CLASS");
        w_.Keyword(1, c.record);
        w_.Keyword(2, c.cls);
        // The four image classes carry one application name and all others carry "ObjectDBX
        // Classes".
        w_.Keyword(3, IsImageClass(c) ? "ISM" : "ObjectDBX Classes");
        w_.Int9(90, c.flags);
        // The instance count under 91 is written only for R2007.
        if (v2007_) w_.Int9(91, c.instances);
        w_.Int(280, 0);
        // isEntity is 1 only for the IMAGE row, which marks it as an entity class.
        w_.Int(281, c.isEntity);
    }
    EndSec();
}
