#pragma once

// The paper sizes of Jw_cad's paper codes, shared by the drawings of both program generations.

struct TPaperSize {
    int code;
    double px; // long side, mm
    double py; // short side, mm
};

// The size of a known paper code (0..4 are A0..A4; 8..14 the larger ones), nullptr for any other.
const TPaperSize* FindPaperSize(int code);

// The size of a paper code, A0 for every unknown one.
const TPaperSize& PaperSizeOrA0(int code);
