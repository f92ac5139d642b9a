// Writes the 1,000,000-entity drawing of the benchmarks to a file, for benchmarks that time
// whole processes opening it (bench/python_open.py beside rurozu-cli info).
#include "million_drawing.h"

#include "common/file_utils.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_million_drawing OUT.jww\n");
        return 2;
    }
    QFile made(MillionDrawingPath());
    QString why;
    if (!made.open(QIODevice::ReadOnly) ||
        !SaveFileAtomically(QString::fromLocal8Bit(argv[1]), made.readAll(), why)) {
        std::fprintf(stderr, "write_million_drawing: %s\n", qPrintable(why));
        return 1;
    }
    return 0;
}
