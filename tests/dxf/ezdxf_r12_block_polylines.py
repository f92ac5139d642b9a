"""Writes an R12 file of ezdxf's own with N polylines in one block, loads it again, audits it
and prints the audit's fixes as JSON.

ezdxf's loader makes a SEQEND of its own for every polyline in a block of an R12 file and its
audit then deletes it; the C++ tests show that the files rurozu writes get exactly that fix
and no other.
"""
import json
import sys

import ezdxf

n, path = int(sys.argv[1]), sys.argv[2]
doc = ezdxf.new("R12")
block = doc.blocks.new("B")
for i in range(n):
    block.add_polyline2d([(0, i), (1, i), (1, i + 1)])
doc.modelspace().add_blockref("B", (0, 0))
doc.saveas(path)
auditor = ezdxf.readfile(path).audit()
# As ezdxf_summary.py reports them.
print(json.dumps({"fixes": [f"{f.code} {f.message}" for f in auditor.fixes],
                  "errors": [f"{e.code} {e.message}" for e in auditor.errors]}))
