#pragma once

// What the JWW render tests share: a drawing surface over a recording canvas, a known view and
// the shared record builders.

#include "jww/jww_data.h"
#include "render/jww_renderer.h"
#include "support/jww_record_builders.h"

#include "../graphics/recording_canvas.h"
#include "../graphics/test_view.h"
#include "graphics/gra_attribute.h"
#include "graphics/tgraph2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Calls = std::vector<std::string>;

// The call names without their arguments, pen changes left out: "Line", "FillPolygon".
inline Calls Drawn(const Calls& calls) {
    Calls drawn;
    for (const std::string& c : calls) {
        const std::string name = c.substr(0, c.find_first_of("(["));
        if (name != "Stroke" && name != "Fill") drawn.push_back(name);
    }
    return drawn;
}

// The glyphs of the Text calls, in drawing order.
inline std::string Glyphs(const Calls& calls) {
    std::string s;
    for (const std::string& c : calls)
        if (c.starts_with("Text(\"")) s += c.substr(6, c.find('"', 6) - 6);
    return s;
}

// A block placement (bx, by, b1..b4) as the tests write it, and the block arguments of the
// in-block routines from it.
using Xf = TBlockTransform;
inline TBlockArgs InBlock(const Xf& t, bool lf = false, double sc = 1) {
    return {lf, sc, t.bx, t.by, t.b1, t.b2, t.b3, t.b4};
}

// A surface over a recording canvas in the test view, with the pens of att, and a drawing to
// render onto it with its own file facts and the user variables refVars.
class JwwRenderTest : public ::testing::Test {
protected:
    // The renderer of doc as it stands.
    TJwwRenderer Draw() { return TJwwRenderer(ContentsOf(doc), {g, doc.Info, refVars}); }

    TgraAttribute att;
    RecordingCanvas canvas;
    TGraph2 g{&canvas, &att, TestView()};
    TJwwData doc;
    TRefVars refVars;
};
