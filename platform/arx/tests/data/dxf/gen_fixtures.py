#!/usr/bin/python3
"""Writes the small DXF fixtures of the reader tests with ezdxf.

Run from this folder: /usr/bin/python3 gen_fixtures.py
Each file shows one thing other programs write; a few are patched as text
after ezdxf wrote them (comments, extra sections), as noted.
"""
import os
import re

import ezdxf
from ezdxf.addons import r12writer


def insert_after_first(text, marker, addition):
    at = text.index(marker) + len(marker)
    return text[:at] + addition + text[at:]


def comments():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (10, 5))
    doc.modelspace().add_text("commented", dxfattribs={"insert": (1, 2)})
    doc.saveas("comments.dxf")
    with open("comments.dxf", encoding="cp1252") as f:
        text = f.read()
    # A comment at the top (as several writers put one), one inside the
    # header and one between two entities.
    text = "999\nwritten by gen_fixtures.py\n" + text
    text = insert_after_first(text, "$ACADVER\n  1\nAC1015\n", "999\nheader comment\n")
    text = text.replace("  0\nTEXT\n", "999\nentity comment\n  0\nTEXT\n", 1)
    with open("comments.dxf", "w", encoding="cp1252", newline="\n") as f:
        f.write(text)


def meshes():
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    face = msp.add_polyface(dxfattribs={"layer": "MESH"})
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    face.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 1)])
    grid = msp.add_polymesh((3, 2), dxfattribs={"layer": "MESH"})
    for m in range(3):
        for n in range(2):
            grid.set_mesh_vertex((m, n), (m, n, m * n * 0.5))
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)])
    doc.saveas("meshes.dxf")


def xrecords():
    doc = ezdxf.new("R2000")
    doc.modelspace().add_line((0, 0), (1, 1))
    root = doc.rootdict.add_new_dict("VX_RECORDS")
    xr = root.add_xrecord("FOREIGN")
    xr.extend([
        (1, "head"),
        (102, "{VX_GROUP"),
        (70, 12),
        (102, "}"),
        (1000, "extended-range text"),
        (1040, 2.5),
        (1070, 33),
        (1071, 123456),
        (40, 7.25),
    ])
    doc.saveas("xrecords.dxf")


def table_xdata():
    doc = ezdxf.new("R2000")
    doc.appids.new("VX_TABLES")
    layer = doc.layers.new("PIPES", dxfattribs={"color": 3})
    layer.set_xdata("VX_TABLES", [(1000, "layer data"), (1070, 7)])
    lt = doc.linetypes.new("VXDASH", dxfattribs={"description": "dash", "pattern": [1.0, 0.5, -0.5]})
    lt.set_xdata("VX_TABLES", [(1000, "linetype data"), (1040, 0.25)])
    st = doc.styles.new("VXTEXT", dxfattribs={"font": "txt"})
    st.set_xdata("VX_TABLES", [(1000, "style data")])
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={"layer": "PIPES"})
    doc.saveas("table_xdata.dxf")


def extra_sections():
    doc = ezdxf.new("R2013")
    doc.modelspace().add_line((0, 0), (3, 4))
    doc.saveas("extra_sections.dxf")
    with open("extra_sections.dxf", encoding="utf-8") as f:
        text = f.read()
    # Sections the database does not model, written by hand: a data section
    # with one record and a preview image.
    acds = (
        "  0\nSECTION\n  2\nACDSDATA\n 70\n2\n 71\n2\n"
        "  0\nACDSSCHEMA\n 90\n0\n  1\nAcDb3DSolid_ASM_Data\n  2\nAcDbDs::ID\n280\n10\n 91\n8\n"
        "  0\nACDSRECORD\n 90\n0\n  2\nAcDbDs::ID\n280\n10\n320\n1F\n  2\nASM_Data\n280\n15\n 94\n4\n310\n0A0B0C0D\n"
        "  0\nENDSEC\n"
    )
    thumb = "  0\nSECTION\n  2\nTHUMBNAILIMAGE\n 90\n4\n310\n01020304\n  0\nENDSEC\n"
    at = text.rindex("  0\nEOF")
    text = text[:at] + acds + thumb + text[at:]
    with open("extra_sections.dxf", "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def shape_style():
    doc = ezdxf.new("R2000")
    doc.styles.add_shx("vxshapes.shx")
    doc.styles.new("NAMED", dxfattribs={"font": "txt"})
    doc.modelspace().add_line((0, 0), (1, 1))
    doc.saveas("shape_style.dxf")


LAYER_1251 = "Трубы_холодной_воды"
TEXT_1251 = "Стояк №1 — Ду25"
LAYER_932 = "配管_給水"
TEXT_932 = "給水管 ２５Ａ（テスト）"


def codepage(name, cp, layer, text):
    doc = ezdxf.new("R2000")
    doc.encoding = cp
    doc.layers.new(layer)
    msp = doc.modelspace()
    msp.add_text(text, dxfattribs={"layer": layer, "insert": (0, 0)})
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": layer})
    doc.saveas(name)


def versions():
    for ver in ("R12", "R2018"):
        doc = ezdxf.new(ver)
        msp = doc.modelspace()
        msp.add_line((0, 0), (5, 5), dxfattribs={"layer": "VERSION"})
        msp.add_circle((2, 2), 1.5)
        msp.add_text("version " + ver, dxfattribs={"insert": (0, 3)})
        msp.add_polyline2d([(0, 0), (2, 0), (2, 2)])
        doc.saveas("version_%s.dxf" % ver.lower())


def binary():
    doc = ezdxf.new("R2010")
    doc.appids.new("VX_BIN")
    msp = doc.modelspace()
    line = msp.add_line((0.5, 1.25, 0), (10.75, 5, 2), dxfattribs={"layer": "BIN", "color": 5})
    line.set_xdata("VX_BIN", [(1000, "binary xdata"), (1040, 3.5), (1070, 12), (1071, 70000)])
    msp.add_lwpolyline([(0, 0), (3, 0), (3, 3)], dxfattribs={"const_width": 0.5})
    msp.add_text("Größe", dxfattribs={"insert": (1, 1), "height": 2.5})
    doc.saveas("binary.dxf", fmt="bin")


def mtext():
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_mtext("{\\fArial|b0|i0;Heizung}\\PVorlauf\\~70%%d \\Lunten\\l\\P\\S1^2;",
                  dxfattribs={"insert": (10, 20), "char_height": 2.5, "width": 40, "attachment_point": 5,
                              "line_spacing_factor": 1.5, "line_spacing_style": 2, "text_direction": (0, 1, 0)})
    # More than 250 characters: ezdxf writes pieces (group 3) before the last one (group 1).
    msp.add_mtext("\\P".join("Zeile %02d mit etwas Text" % i for i in range(20)), dxfattribs={"insert": (0, 0)})
    doc.saveas("mtext.dxf")


def r12_content(doc):
    """Layers, a line type, a text style, a block with an attribute and an
    insert of it, a 2D polyline; returns the line others refer to."""
    doc.layers.new("PIPES", dxfattribs={"color": 3})
    doc.linetypes.new("VXDASH", dxfattribs={"description": "dash", "pattern": [1.0, 0.5, -0.5]})
    doc.styles.new("VXTEXT", dxfattribs={"font": "txt"})
    block = doc.blocks.new("VALVE")
    block.add_line((0, 0), (1, 1))
    block.add_attdef("TAG", (0, 0))
    msp = doc.modelspace()
    line = msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "PIPES", "linetype": "VXDASH"})
    msp.add_blockref("VALVE", (5, 5)).add_attrib("TAG", "V1", (5, 5))
    msp.add_polyline2d([(0, 0), (2, 0), (2, 2)])
    return line


def r12_handles():
    # The text's extended data names the line by its handle (1005).
    doc = ezdxf.new("R12")
    line = r12_content(doc)
    doc.appids.new("VX_REF")
    text = doc.modelspace().add_text("refers", dxfattribs={"style": "VXTEXT", "insert": (0, 2)})
    text.set_xdata("VX_REF", [(1000, "line"), (1005, line.dxf.handle)])
    # A linear dimension, written without subclass markers as R12 has none.
    doc.modelspace().add_linear_dim(base=(0, 3), p1=(0, 0), p2=(10, 0), dimstyle="Standard").render()
    doc.saveas("r12_handles.dxf")


def strip_handles(src, dst):
    lines = open(src, encoding="cp1252").read().split("\n")
    out = []
    for code, value in zip(lines[0::2], lines[1::2]):
        if code.strip() in ("5", "105") and out[-1:] != ["$HANDSEED"]:
            continue
        out += [code, value]
    text = "\n".join(out) + "\n"
    open(dst, "w", encoding="cp1252").write(text.replace("$HANDLING\n 70\n1\n", "$HANDLING\n 70\n0\n"))


def r12_no_handles():
    doc = ezdxf.new("R12")
    r12_content(doc)
    doc.saveas("r12_tmp.dxf")
    strip_handles("r12_tmp.dxf", "r12_no_handles.dxf")
    os.remove("r12_tmp.dxf")


def r12_entities_only():
    # The fast writer: an ENTITIES section only, no handles.
    with r12writer("r12_entities_only.dxf") as w:
        w.add_line((0, 0), (1, 1), layer="PIPES")
        w.add_circle((0, 0), 2)
        w.add_polyline([(0, 0), (1, 0), (1, 1)])
        w.add_text("fast", (0, 0))


def r12_section_handles():
    # A writer that counts the handles anew in each section.
    doc = ezdxf.new("R12")
    r12_content(doc)
    doc.saveas("r12_tmp.dxf")
    parts = open("r12_tmp.dxf").read().split("\nSECTION\n")
    for i in range(1, len(parts)):
        n = [0]

        def renumber(m):
            n[0] += 1
            return m.group(1) + "%X" % n[0] + "\n"

        parts[i] = re.sub(r"(\n  5\n)[0-9A-Fa-f]+\n", renumber, parts[i])
    open("r12_section_handles.dxf", "w").write("\nSECTION\n".join(parts))
    os.remove("r12_tmp.dxf")


def r12_layouts(name, owners, second=False):
    # An R12 file with the objects of a later version: layouts and entities
    # owned by block records, but no BLOCK_RECORD table (R12 has none).
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_line((0, 0), (1, 1))
    block = doc.blocks.new("VALVE")
    block.add_circle((0, 0), 1)
    msp.add_blockref("VALVE", (0, 0))
    doc.layout("Layout1").add_line((0, 0), (2, 2))
    if second:
        doc.layouts.new("Layout2").add_circle((0, 0), 3)
    doc.saveas("r12_tmp.dxf")
    text = open("r12_tmp.dxf").read().replace("AC1015", "AC1009", 1)
    text = re.sub(r"  0\nTABLE\n  2\nBLOCK_RECORD\n.*?  0\nENDTAB\n", "", text, flags=re.S)
    if not owners:
        text = re.sub(r"(  0\nBLOCK\n  5\n[0-9A-F]+\n)330\n[0-9A-F]+\n", r"\1", text)
    open(name, "w").write(text)
    os.remove("r12_tmp.dxf")


if __name__ == "__main__":
    comments()
    meshes()
    xrecords()
    table_xdata()
    extra_sections()
    shape_style()
    codepage("cp1251.dxf", "cp1251", LAYER_1251, TEXT_1251)
    codepage("cp932.dxf", "cp932", LAYER_932, TEXT_932)
    versions()
    binary()
    mtext()
    r12_handles()
    r12_no_handles()
    r12_entities_only()
    r12_section_handles()
    r12_layouts("r12_layouts_no_records.dxf", True)
    r12_layouts("r12_layouts_no_owners.dxf", False)
    r12_layouts("r12_two_layouts_no_owners.dxf", False, True)
