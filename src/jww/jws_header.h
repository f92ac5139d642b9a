#pragma once

#include <QString>

// The header of a JWS figure file, in file order: the magic, the version, the base point, the
// reserved values (kept as stored) and the figure's extent rectangle. The sixteen layer-group
// scales between the base point and the reserved values go to EntLgrp. n1 and n2 count the drawing
// order and the block definitions, as in a drawing's header; they are not in the file.
struct TEntJwsHeader {
    QString jwID;
    int jwVer = 0;
    double BasePoint_x = 0, BasePoint_y = 0;
    int dmy01 = 0, dmy02 = 0, dmy03 = 0, dmy04 = 0, dmy05 = 0, dmy06 = 0;
    double dmy11 = 0, dmy12 = 0, dmy13 = 0, dmy14 = 0, dmy15 = 0, dmy16 = 0;
    double Mx1 = 0, My1 = 0, Mx2 = 0, My2 = 0; // lower left, upper right
    int n1 = 0, n2 = 0;
};
