#pragma once

#include <QString>

// gzip files through zlib (window bits 15 + 16: a gzip wrapper around deflate data).

// Inflates the gzip file src into dst, replacing dst. When the output would grow beyond
// maxOut bytes the inflation stops and dst is removed, so a compression bomb costs bounded
// time and disk. False on any error; damaged input leaves what could be inflated.
bool GunzipFile(const QString& src, const QString& dst, qint64 maxOut);

// Deflates src into the gzip file dst at zlib's best compression; a failed dst is removed.
bool GzipFile(const QString& src, const QString& dst);
