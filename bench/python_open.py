"""Opens a drawing from Python as `rurozu-cli info DRAWING` opens it: the read, the pens, layers and
extents, and the header facts and layer tables printed. Timed as a whole process beside the tool
(bench/README.md)."""

import sys

import rurozu

doc = rurozu.open(sys.argv[1])
header = doc.header
print(header.format, header.version, header.memo, doc.extents,
      [(g.name, g.scale) for g in doc.layer_groups])
