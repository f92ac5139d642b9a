"""The Python module beside rurozu-cli: the same files give the same facts, renders, saves and
DXF files round-trip, bad input raises the documented exceptions and leaves nothing behind."""

import json
import math
import os
import struct
import subprocess
import threading
from pathlib import Path

import pytest

import rurozu

EXAMPLES = Path(os.environ["RUROZU_EXAMPLES"])
CLI = os.environ["RUROZU_CLI"]
SAMPLES = ["floor_plan.jww", "desk_set.jws", "old_house.jwc", "wc_symbol.jwk"]


def cli_info(path):
    out = subprocess.run([CLI, "info", "--entities", str(path)], check=True,
                         capture_output=True).stdout
    return json.loads(out)


# ---- what rurozu-cli info says, as the module's records ----

def attr(a):
    return (a["nGLayer"], a["nLayer"], a["nPenColor"], a["nPenStyle"], a["nPenWidth"], a["lGroup"])


def jww_record(kind, e):
    """A JWW or JWS record of the JSON as the fields the module gives it."""
    if kind == "line":
        return ((e["start_x"], e["start_y"]), (e["end_x"], e["end_y"]))
    if kind == "arc":
        return ((e["start_x"], e["start_y"]), e["dHankei"], e["radKaishiKaku"], e["radEnkoKaku"],
                e["radKatamukiKaku"], e["dHenpeiRitsu"], e["bZenEnFlg"] != 0)
    if kind == "point":
        return ((e["start_x"], e["start_y"]), e["bKariten"] != 0, e["nCode"], e["radKaitenKaku"],
                e["dBairitsu"])
    if kind == "text":
        return ((e["start_x"], e["start_y"]), (e["end_x"], e["end_y"]), e["nMojiShu"] % 10000,
                e["dSizeX"], e["dSizeY"], e["dKankaku"], e["degKakudo"], e["strFontName"], e["str"])
    if kind == "dimension":
        return (jww_record("line", e["Sen"]), jww_record("text", e["Moji"]), e["bSxfMode"] != 0,
                jww_record("line", e["Ho1"]), jww_record("line", e["Ho2"]),
                jww_record("point", e["Te1"]), jww_record("point", e["Te2"]),
                jww_record("point", e["Kt1"]), jww_record("point", e["Kt2"]))
    if kind == "solid":
        c = e["Color"]
        return ([(e["start_x"], e["start_y"]), (e["end_x"], e["end_y"]),
                 (e["DPoint2_x"], e["DPoint2_y"]), (e["DPoint3_x"], e["DPoint3_y"])],
                e["att"]["nPenStyle"] >= 101, e["att"]["nPenColor"] == 10,
                ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF))
    assert kind == "block"
    return ((e["DPKijunTen_x"], e["DPKijunTen_y"]), e["dBairitsuX"], e["dBairitsuY"],
            e["radKaitenKaku"], e["nNumber"])


def module_record(e):
    """The same fields of an entity of the module."""
    t = e.type
    if t == "line":
        return (e.start, e.end)
    if t == "arc":
        return (e.centre, e.radius, e.start_angle, e.sweep_angle, e.tilt, e.flatness, e.full)
    if t == "point":
        return (e.at, e.temporary, e.marker_code, e.marker_angle, e.marker_scale)
    if t == "text":
        return (e.start, e.end, e.text_type, e.width, e.height, e.spacing, e.angle, e.font, e.text)
    if t == "dimension":
        return (module_record(e.line), module_record(e.text), e.has_parts,
                module_record(e.extension1), module_record(e.extension2),
                module_record(e.end_mark1), module_record(e.end_mark2),
                module_record(e.measured1), module_record(e.measured2))
    if t == "solid":
        return (e.corners, e.arc_shaped, e.own_colour, e.colour)
    return (e.insertion, e.scale_x, e.scale_y, e.rotation, e.definition)


def module_attr(e):
    return (e.layer_group, e.layer, e.pen, e.line_type, e.line_width, e.group)


def dos_entities(info, div):
    """A DOS-era document's records in the order it draws them, as (type, layer index, fields);
    coordinates are div times millimetres in the file."""
    def at(x, y):
        return (x / div, y / div)

    out = []
    for e in info["entities"]["line"]:
        out.append(("line", e["lay"], (at(e["x1"], e["y1"]), at(e["x2"], e["y2"]))))
    for e in info["entities"]["arc"]:
        out.append(("arc", e["lay"], (at(e["x"], e["y"]), e["r"] / div)))
    for e in info["entities"]["text"]:
        out.append(("text", e["lay"], (at(e["x1"], e["y1"]), at(e["x2"], e["y2"]), e["s"])))
    for e in info["entities"]["point"]:
        out.append(("point", e["lay"], (at(e["x"], e["y"]), False)))
    for e in info.get("vten", []):
        out.append(("point", e["lay"], (at(e["x"], e["y"]), True)))
    return out


def dos_module_entities(doc):
    out = []
    for e in doc.entities:
        fields = {"line": lambda: (e.start, e.end),
                  "arc": lambda: (e.centre, e.radius),
                  "text": lambda: (e.start, e.end, e.text),
                  "point": lambda: (e.at, e.temporary)}[e.type]()
        out.append((e.type, e.layer_index, fields))
    return out


@pytest.mark.parametrize("sample", SAMPLES)
def test_every_sample_gives_what_the_command_line_tool_says(sample):
    path = EXAMPLES / sample
    info = cli_info(path)
    doc = rurozu.open(path)
    assert doc.format == info["format"]
    assert doc.read_error == ""
    assert doc.extents == pytest.approx(tuple(info["extents"]))

    if doc.format in ("jww", "jws"):
        assert doc.header.version == info["version"]
        expected = [(e["type"], attr(e["att"]), jww_record(e["type"], e)) for e in info["entities"]]
        assert [(e.type, module_attr(e), module_record(e)) for e in doc.entities] == expected
        assert [g.name for g in doc.layer_groups] == [g["name"] for g in info["layer_groups"]]
        assert [g.scale for g in doc.layer_groups] == [g["scale"] or 1 for g in info["layer_groups"]]
        defs = doc.block_definitions
        assert [(d.number, d.name) for d in defs] == [
            (d["nNumber"], d["strName"]) for d in info["blockdefs"]]
        for d, expected_def in zip(defs, info["blockdefs"]):
            assert [module_record(e) for e in d.entities] == [
                jww_record(e["type"], e) for e in expected_def["entities"]]
        names = {d["nNumber"]: d["strName"] for d in info["blockdefs"]}
        for b in doc.filter(type="block"):
            assert b.name == names.get(b.definition, "")
    else:
        div = info["header"].get("scale", 1)
        assert_dos_equal(dos_module_entities(doc), dos_entities(info, div))

    if doc.format == "jww":
        assert doc.header.memo == info["memo"]
        assert doc.header.paper == info["paper"]
        assert doc.header.images == [i["Fname"] for i in info["images"]]
    if doc.format in ("jww", "jwc"):
        layers = [l for g in doc.layer_groups for l in g.layers]
        assert [l.name for l in layers] == [l["name"] for l in info["layers"]]


def assert_dos_equal(actual, expected):
    """DOS-era coordinates are single-precision floats divided by the symbol's scale."""
    assert len(actual) == len(expected)
    for a, e in zip(actual, expected):
        assert a[:2] == e[:2]
        assert _flatten(a[2]) == pytest.approx(_flatten(e[2]), rel=1e-6)


def _flatten(fields):
    out = []
    for f in fields:
        out.extend(_flatten(f) if isinstance(f, tuple) else [f])
    return out


def test_texts_show_their_variables_and_filters_choose_by_type_and_layer():
    doc = rurozu.open(EXAMPLES / "floor_plan.jww")
    texts = {t.text: t.display_text for t in doc.filter(type="text")}
    assert texts["%f"] == "floor_plan.jww"
    assert texts["和室"] == "和室"
    renamed = rurozu.open_bytes((EXAMPLES / "floor_plan.jww").read_bytes(), "renamed.jww")
    assert {t.text: t.display_text for t in renamed.filter(type="text")}["%f"] == "renamed.jww"

    entities = doc.entities
    layer = doc.layer_groups[0].layers[1]
    on_layer = [module_record(e) for e in entities if e.layer_index == layer.index]
    assert on_layer
    assert [module_record(e) for e in doc.filter(layer=layer.index)] == on_layer
    named = {l.index for g in doc.layer_groups for l in g.layers if l.name == layer.name}
    assert [module_record(e) for e in doc.filter(layer=layer.name)] == \
        [module_record(e) for e in entities if e.layer_index in named]
    assert {e.type for e in doc.filter(type=["arc", "solid"])} == {"arc", "solid"}
    assert all(e.layer_group == 1 for e in doc.filter(layer_group=1))

    coords = doc.line_coordinates()
    lines = doc.filter(type="line")
    assert coords.shape == (len(lines), 4)
    assert coords.tolist() == [[*l.start, *l.end] for l in lines]


def png_size(path):
    head = Path(path).read_bytes()[:24]
    assert head[:8] == b"\x89PNG\r\n\x1a\n"
    return struct.unpack(">II", head[16:24])


def test_renders_images_windows_and_pages(tmp_path):
    doc = rurozu.open(EXAMPLES / "floor_plan.jww")
    doc.render(tmp_path / "whole.png", size=(400, 300))
    assert png_size(tmp_path / "whole.png") == (400, 300)
    x1, y1, x2, y2 = doc.extents
    doc.render(tmp_path / "window.png", size=(400, 300), window=(x1, y1, (x1 + x2) / 2, y2))
    assert png_size(tmp_path / "window.png") == (400, 300)
    assert (tmp_path / "window.png").read_bytes() != (tmp_path / "whole.png").read_bytes()
    doc.render(tmp_path / "page.pdf")
    assert (tmp_path / "page.pdf").read_bytes().startswith(b"%PDF-")
    doc.render(str(tmp_path / "page.svg"), fit_page=True)
    assert b"<svg" in (tmp_path / "page.svg").read_bytes()[:400]
    doc.render(tmp_path / "sheet.svg")
    doc.render(tmp_path / "detail.svg", window=(x1, y1, (x1 + x2) / 2, y2))
    assert b"<svg" in (tmp_path / "detail.svg").read_bytes()[:400]
    assert (tmp_path / "detail.svg").read_bytes() != (tmp_path / "sheet.svg").read_bytes()


@pytest.mark.parametrize("sample,version", [("floor_plan.jww", None), ("floor_plan.jww", 600),
                                            ("desk_set.jws", None), ("old_house.jwc", None),
                                            ("wc_symbol.jwk", None)])
def test_saves_and_reads_back_the_same_drawing(tmp_path, sample, version):
    doc = rurozu.open(EXAMPLES / sample)
    out = tmp_path / ("copy" + Path(sample).suffix)
    doc.save(out, version=version)
    again = rurozu.open(out)
    assert again.header.version == (version or doc.header.version)
    assert [(e.type, module_attr(e)) for e in again.entities] == \
        [(e.type, module_attr(e)) for e in doc.entities]
    assert again.extents == pytest.approx(doc.extents)


@pytest.mark.parametrize("version", ["r12", "2000", "2007"])
@pytest.mark.parametrize("space", ["model", "paper", "layouts"])
def test_dxf_is_read_back_by_ezdxf(tmp_path, version, space):
    ezdxf = pytest.importorskip("ezdxf")
    out = tmp_path / "plan.dxf"
    rurozu.open(EXAMPLES / "floor_plan.jww").to_dxf(out, version=version, space=space)
    dxf = ezdxf.readfile(out)
    auditor = dxf.audit()
    assert not auditor.has_errors, [str(e) for e in auditor.errors]
    texts = [e.dxf.text for layout in dxf.layouts for e in layout.query("TEXT")]
    texts += [e.dxf.text for e in dxf.modelspace().query("TEXT")]
    assert "和室" in texts
    assert "floor_plan.jww" in texts  # "%f" written with its value


def test_dxf_options_are_checked():
    doc = rurozu.open(EXAMPLES / "wc_symbol.jwk")
    with pytest.raises(rurozu.ArgumentError, match='version takes r12, 2000 or 2007, not "14"'):
        doc.to_dxf("/nowhere/x.dxf", version="14")
    with pytest.raises(ValueError, match="space takes model, paper or layouts"):
        doc.to_dxf("/nowhere/x.dxf", space="sheet")


@pytest.fixture
def own_tmpdir(tmp_path, monkeypatch):
    """The library's temporary folder, watched: what it leaves there shows."""
    folder = tmp_path / "tmp"
    folder.mkdir()
    monkeypatch.setenv("TMPDIR", str(folder))
    return folder


def test_bad_input_raises_the_documented_exception_and_leaves_nothing_behind(tmp_path, own_tmpdir):
    half = (EXAMPLES / "floor_plan.jww").read_bytes()[:17000]
    cases = [
        ("missing.jww", None, rurozu.CannotOpenError, "cannot open {}: no such file"),
        ("notes.txt", b"hello", rurozu.UnknownFormatError,
         "unknown file type of {} (expected .jww, .jws, .jwc or .jwk)"),
        ("foreign.jww", b"%PDF-1.4 not a drawing", rurozu.NotADrawingError,
         "{} is not a JWW drawing of a known version"),
        ("foreign.jwk", b"", rurozu.NotADrawingError, "{} is not a JWK symbol of a known version"),
        ("cut.jww", half, rurozu.DamagedDrawingError, "{} is damaged (File I/O Error)"),
    ]
    for name, content, error, message in cases:
        path = tmp_path / name
        if content is not None:
            path.write_bytes(content)
        with pytest.raises(error) as raised:
            rurozu.open(path)
        assert str(raised.value) == message.format(path)
        assert isinstance(raised.value, rurozu.Error)
        assert list(own_tmpdir.iterdir()) == []
    assert isinstance(rurozu.CannotOpenError("x"), OSError)

    kept = rurozu.open(tmp_path / "cut.jww", allow_damaged=True)
    assert kept.read_error == "File I/O Error"
    assert 0 < len(kept.entities) < len(rurozu.open(EXAMPLES / "floor_plan.jww").entities)


def test_failed_writes_raise_and_keep_the_old_file(tmp_path):
    doc = rurozu.open(EXAMPLES / "floor_plan.jww")
    old = tmp_path / "old.jww"
    old.write_bytes(b"old")
    with pytest.raises(rurozu.ArgumentError,
                       match='JWW files are written in versions 220 to 700, not "9"'):
        doc.save(old, version=9)
    with pytest.raises(rurozu.ArgumentError, match="cannot convert a JWW drawing into"):
        doc.save(tmp_path / "x.jwc")
    with pytest.raises(rurozu.ArgumentError, match="bad size"):
        doc.render(tmp_path / "x.png", size=(0, 10))
    with pytest.raises(rurozu.ArgumentError, match="the output would overwrite the drawing"):
        doc.render(EXAMPLES / "floor_plan.jww")
    with pytest.raises(rurozu.WriteError, match="cannot write"):
        doc.render(tmp_path / "none" / "x.png")
    assert old.read_bytes() == b"old"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["old.jww"]


def test_two_threads_open_and_render_at_once_as_each_alone(tmp_path):
    samples = ["floor_plan.jww", "old_house.jwc"]

    def work(sample, out):
        doc = rurozu.open(EXAMPLES / sample)
        doc.render(out, size=(640, 480))
        return out.read_bytes()

    alone = {s: work(s, tmp_path / f"alone-{s}.png") for s in samples}
    results = {}

    def run(sample, i):
        results[(sample, i)] = work(sample, tmp_path / f"{i}-{sample}.png")

    threads = [threading.Thread(target=run, args=(s, i)) for i in range(3) for s in samples]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(results[(s, i)] == alone[s] for s in samples for i in range(3))


def test_the_gil_is_free_while_a_drawing_renders(tmp_path):
    doc = rurozu.open(EXAMPLES / "floor_plan.jww")
    ticks = 0
    rendering = threading.Event()
    done = threading.Event()

    def count():
        nonlocal ticks
        rendering.wait()
        while not done.is_set():
            ticks += 1

    counter = threading.Thread(target=count)
    counter.start()
    rendering.set()
    before = ticks
    doc.render(tmp_path / "big.png", size=(4000, 3000))
    during = ticks - before
    done.set()
    counter.join()
    assert during > 1000


def test_help_reads_well():
    for name in ["open", "open_bytes", "Document", "Line", "Arc", "Point", "Text", "Dimension",
                 "Solid", "BlockReference", "BlockDefinition", "Header", "LayerGroup", "Layer",
                 "Error", "CannotOpenError", "DamagedDrawingError"]:
        assert getattr(rurozu, name).__doc__, name
    for name in ["entities", "filter", "line_coordinates", "render", "save", "to_dxf",
                 "layer_groups", "block_definitions", "header", "extents"]:
        assert getattr(rurozu.Document, name).__doc__, name
    assert "rurozu.open" in rurozu.__doc__
