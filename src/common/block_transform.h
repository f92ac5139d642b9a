#pragma once

#include <QString>

// The block transform maps a point (x, y) of a block definition to
// ((bx + b1*x + b2*y) / sc, (by + b3*x + b4*y) / sc).

// No turn, mirror or stretch: the matrix is the identity within 1e-14.
bool IsBlockIdentity(double b1, double b2, double b3, double b4);

void BlkPt(double x, double y, double sc, double bx, double by, double b1, double b2, double b3,
           double b4, double& ox, double& oy);

// The block transform as one value; the default is the identity, for what is drawn outside any
// block.
struct TBlockTransform {
    double bx = 0, by = 0, b1 = 1, b2 = 0, b3 = 0, b4 = 1, sc = 1;

    void Map(double x, double y, double& ox, double& oy) const {
        BlkPt(x, y, sc, bx, by, b1, b2, b3, b4, ox, oy);
    }
};

// The block arguments of the in-block drawing routines (lf, sc, bx, by, b1..b4): with lf set
// the divisor is 1 whatever sc is.
struct TBlockArgs {
    bool lf = false;
    double sc = 1, bx = 0, by = 0, b1 = 1, b2 = 0, b3 = 0, b4 = 1;

    double Divisor() const { return lf ? 1.0 : sc; }
    TBlockTransform Transform() const { return {bx, by, b1, b2, b3, b4, Divisor()}; }
    bool IsIdentity() const { return IsBlockIdentity(b1, b2, b3, b4); }
};
void BlkLine(double x1, double y1, double x2, double y2, double sc, double bx, double by, double b1,
             double b2, double b3, double b4, double& ox1, double& oy1, double& ox2, double& oy2);

// A point with its marker as it appears through a block.
struct TBlkTenResult {
    double x = 0, y = 0;
    double angle = 0; // marker rotation, radians
    double scale = 1; // marker scale
    int code = 0;     // marker code
};
TBlkTenResult BlkTen(double x, double y, double ang, double bai, int sty, int code, double sc,
                     double bx, double by, double b1, double b2, double b3, double b4);

// A text line as it appears through a block: its transformed base line, sizes and text kind,
// and the sizes rounded to 4 decimals as the dimension texts use them.
struct TBlkMojiResult {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double sx = 0, sy = 0, sp = 0; // width, height, gap
    int kind = 0;
    double rsx = 0, rsy = 0, rsp = 0; // rounded width, height, gap
};
TBlkMojiResult BlkMoji(double x1, double y1, double x2, double y2, double sx, double sy, double sp,
                       int kind, double sc, double bx, double by, double b1, double b2, double b3,
                       double b4);
TBlkMojiResult BlkMojiBox(double x1, double y1, double x2, double y2, double sx, double sy,
                          double sp, int kind, double sc, double bx, double by, double b1,
                          double b2, double b3, double b4, const QString& s);

// The measured value of a dimension drawn inside a block, formatted by the dimension's flags.
QString BlkSunpoText(double x1, double y1, double x2, double y2, int flags, int flags2, double mag,
                     double sc, double bx, double by, double b1, double b2, double b3, double b4);
