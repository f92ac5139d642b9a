"""Loads a DXF file with ezdxf, audits it and prints what ezdxf read as JSON.

The C++ tests compare this summary with the model they wrote: an independent reader must
accept the file without errors or fixes and read back the same content.
"""
import json
import sys

import ezdxf


def text(s):
    """A text as DXF readers show it: the escapes of older files decoded, a character beyond
    the BMP joined from the escapes of its two UTF-16 units."""
    s = ezdxf.decode_dxf_unicode(s)
    return s.encode("utf-16-le", "surrogatepass").decode("utf-16-le")


def vec(v):
    return [round(v[0], 9), round(v[1], 9)]


def entity(e):
    t = e.dxftype()
    d = {"type": t, "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
    if t == "LINE":
        d["points"] = [vec(e.dxf.start), vec(e.dxf.end)]
    elif t in ("CIRCLE", "ARC"):
        d["points"] = [vec(e.dxf.center)]
        d["radius"] = e.dxf.radius
        if t == "ARC":
            d["angles"] = [e.dxf.start_angle, e.dxf.end_angle]
    elif t == "ELLIPSE":
        d["points"] = [vec(p) for p in e.vertices([e.dxf.start_param, e.dxf.end_param])]
        d["ratio"] = e.dxf.ratio
    elif t == "TEXT":
        d["text"] = text(e.dxf.text)
        d["style"] = e.dxf.style
        d["points"] = [vec(e.dxf.insert)]
        d["end"] = vec(e.dxf.align_point) if e.dxf.hasattr("align_point") else None
        d["height"] = e.dxf.height
    elif t == "INSERT":
        d["block"] = e.dxf.name
        d["points"] = [vec(e.dxf.insert)]
    elif t == "POLYLINE":
        d["points"] = [vec(v.dxf.location) for v in e.vertices]
        d["closed"] = e.is_closed
    elif t == "SOLID":
        d["points"] = [vec(e.dxf.get(f"vtx{i}")) for i in range(4)]
    elif t == "POINT":
        d["points"] = [vec(e.dxf.location)]
    elif t == "IMAGE":
        d["points"] = [vec(e.dxf.insert)]
        d["file"] = e.image_def.dxf.filename if e.image_def else None
    elif t == "DIMENSION":
        d["block"] = e.dxf.geometry
        d["points"] = [vec(e.dxf.defpoint)]
        d["dimstyle"] = e.dxf.dimstyle
    elif t == "VIEWPORT":
        d["points"] = [vec(e.dxf.center)]
    return d


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    blocks = {}
    for b in doc.blocks:
        if not b.is_any_layout:
            blocks[b.name] = [entity(e) for e in b]
    out = {
        "version": doc.dxfversion,
        "errors": [f"{e.code} {e.message}" for e in auditor.errors],
        "fixes": [f"{e.code} {e.message}" for e in auditor.fixes],
        "layers": [layer.dxf.name for layer in doc.layers],
        "layer_props": {
            layer.dxf.name: {
                "color": abs(layer.dxf.color),
                "linetype": layer.dxf.linetype,
                "on": layer.is_on(),
            }
            for layer in doc.layers
        },
        "linetypes": [lt.dxf.name for lt in doc.linetypes],
        "styles": [s.dxf.name for s in doc.styles],
        "blocks": blocks,
        "modelspace": [entity(e) for e in doc.modelspace()],
        "layouts": {
            name: [entity(e) for e in doc.layouts.get(name)]
            for name in doc.layouts.names()
            if name != "Model"
        },
        "handseed": doc.header.get("$HANDSEED", "0"),
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


main()
