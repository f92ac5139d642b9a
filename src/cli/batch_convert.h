#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// "rurozu-cli convert --to FORMAT --out DIR [--jobs N] [--force] FILE_OR_FOLDER...": many
// drawings at once. Folders are searched, with their subfolders, for the four drawing
// extensions in any letter case; each drawing becomes DIR/its path below the folder it was
// found in, with FORMAT's extension, so that drawings of one name in different folders stay
// apart (two that would still meet get "_2", "_3" … before the extension). Existing outputs are
// kept unless force. Each drawing is converted by a process of its own running program's
// "convert IN OUT", up to jobs at a time.
struct TBatchConvert {
    QString program; // rurozu-cli itself
    QString format;  // pdf, svg, png, dxf, jww, jws, jwc or jwk
    QString outDir;
    QStringList inputs;
    int jobs = 1;
    bool force = false;
    bool progress = false; // a progress line on err (when it is a terminal)
    QStringList options;   // given to the convert command of every drawing
};

// The formats --to takes, in the order the help lists them.
QStringList BatchFormats();

// Says on err what failed (one line per file) and what was kept; the exit code: 0 when every
// drawing was converted or kept, 1 when any failed.
int RunBatchConvert(const TBatchConvert& batch, QTextStream& err);
