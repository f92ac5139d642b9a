"""ezdxf writing the entity mix of dxf_write_bench: N entities, version, output file.

Prints the seconds spent building and saving the drawing.
"""
import sys
import time

import ezdxf

TEXT = "寸法 1/50 通り芯"
DEFINITIONS = 10


def main():
    n, version, path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    start = time.perf_counter()
    doc = ezdxf.new(version)
    doc.layers.add("壁", color=7)
    for d in range(DEFINITIONS):
        block = doc.blocks.new(f"部品{d}")
        for line in range(5):
            block.add_line((0, line), (10, line), dxfattribs={"layer": "壁"})
    msp = doc.modelspace()
    on_layer = {"layer": "壁"}
    for i in range(n):
        x, y = i % 1000, i // 1000 % 1000
        k = i % 20
        if k < 8:
            msp.add_line((x, y), (x + 10, y + 5), dxfattribs={"layer": "壁", "color": 1 + k})
        elif k < 11:
            msp.add_arc((x, y), 5, 30, 150, dxfattribs=on_layer)
        elif k < 13:
            msp.add_circle((x, y), 3, dxfattribs=on_layer)
        elif k < 16:
            msp.add_text(TEXT, dxfattribs={"layer": "壁", "height": 2.5, "insert": (x, y)})
        elif k < 18:
            msp.add_solid([(x, y), (x + 2, y), (x, y + 2), (x + 2, y + 2)],
                          dxfattribs={"layer": "壁", "color": 3})
        else:
            msp.add_blockref(f"部品{i % DEFINITIONS}", (x, y),
                             dxfattribs={"layer": "壁", "rotation": 15})
    doc.saveas(path)
    print(time.perf_counter() - start)


main()
