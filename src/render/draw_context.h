#pragma once

#include "common/drawing_info.h"

class TGraph2;
class TPictureCache;

// What one draw of a document uses besides the document: the surface it draws on (with its
// canvas, view and attribute table), the facts of the document's file that its text variables
// show and beside which its pictures are looked for, the user text variables, and the
// document's decoded pictures (none: every placement is decoded afresh).
struct TDrawContext {
    TGraph2& g;
    const TDrawingInfo& info;
    const TRefVars& refVars;
    TPictureCache* pictures = nullptr;
};
