/*
 * Converts between plain and gzip files through zlib in 64 KiB chunks, one input buffer and one
 * output buffer each. OutputFile truncates the output when it opens and deletes it on Remove.
 * GunzipFile refills its input only once zlib has used it all, counts the total output against a
 * limit, and succeeds only when the stream ends. GzipFile marks the last input chunk for finishing
 * and drains the output until zlib leaves room in the buffer.
 */
#include "jww/gzip_file.h"

#include <QFile>

#include <zlib.h>

#include <vector>

namespace {

constexpr int kGzipWindowBits = 15 + 16;
constexpr qsizetype kChunk = 64 * 1024;

Bytef* Ptr(std::vector<char>& buf) {
    return reinterpret_cast<Bytef*>(buf.data());
}

// The output of a conversion; removed when the conversion gives up on it.
class OutputFile {
public:
    explicit OutputFile(const QString& path) : file(path) {}
    bool Open() { return file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    bool Write(const char* data, qint64 n) { return file.write(data, n) == n; }
    void Remove() {
        file.close();
        file.remove();
    }

private:
    QFile file;
};

} // namespace

bool GunzipFile(const QString& src, const QString& dst, qint64 maxOut) {
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) return false;
    OutputFile out(dst);
    if (!out.Open()) return false;
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) return false;
    std::vector<char> ibuf(kChunk), obuf(kChunk);
    qint64 total = 0;
    int ret = Z_OK;
    bool ok = false;
    for (;;) {
        // inflate can leave input unread when the output chunk fills, so input is read again only
        // once it is used up.
        if (zs.avail_in == 0) {
            const qint64 n = in.read(ibuf.data(), kChunk);
            // The input ending before Z_STREAM_END leaves ok false and keeps what was written.
            if (n <= 0) break;
            zs.next_in = Ptr(ibuf);
            zs.avail_in = uInt(n);
        }
        zs.next_out = Ptr(obuf);
        zs.avail_out = uInt(kChunk);
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret != Z_OK && ret != Z_STREAM_END) break;
        const qint64 produced = kChunk - zs.avail_out;
        total += produced;
        // The check comes before the write. Example: with a maxOut of 100000, a second full chunk
        // brings the total to 131072, and the output is removed.
        if (total > maxOut) {
            out.Remove();
            break;
        }
        if (!out.Write(obuf.data(), produced)) break;
        // Any data after the end of the deflate stream is not read.
        if (ret == Z_STREAM_END) {
            ok = true;
            break;
        }
    }
    // Every path that got past inflateInit2 reaches this, so zlib's state is always released.
    inflateEnd(&zs);
    return ok;
}

bool GzipFile(const QString& src, const QString& dst) {
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) return false;
    OutputFile out(dst);
    if (!out.Open()) return false;
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        out.Remove();
        return false;
    }
    std::vector<char> ibuf(kChunk), obuf(kChunk);
    bool ok = true;
    int ret = Z_OK;
    // Z_STREAM_END comes only after Z_FINISH, so the loop runs until the last chunk has been
    // flushed.
    while (ok && ret != Z_STREAM_END) {
        const qint64 n = in.read(ibuf.data(), kChunk);
        if (n < 0) {
            ok = false;
            break;
        }
        zs.next_in = Ptr(ibuf);
        zs.avail_in = uInt(n);
        // atEnd is checked after the read, so the last chunk carries Z_FINISH. An empty file reads
        // 0 bytes and still gets a gzip header and trailer.
        const int flush = in.atEnd() ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = Ptr(obuf);
            zs.avail_out = uInt(kChunk);
            ret = deflate(&zs, flush);
            ok = ret != Z_STREAM_ERROR && out.Write(obuf.data(), kChunk - zs.avail_out);
        } while (ok && zs.avail_out == 0);
    }
    deflateEnd(&zs);
    if (!ok) out.Remove();
    return ok;
}
