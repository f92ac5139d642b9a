#include "io/byte_cursor.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QByteArray Raw(const char* s, qsizetype n) {
    return QByteArray(s, n);
}

TEST(ByteCursor, ReadsLittleEndianValues) {
    const QByteArray bytes = Raw("\x01\x02\x03\x04\x05\x06\x07\xfe\xff\xff\xff"
                                 "\x00\x00\x00\x00\x00\x00\xf0\x3f",
                                 19);
    ByteCursor c(bytes);
    std::uint8_t b = 0;
    std::uint16_t w = 0;
    std::uint32_t u = 0;
    int i = 0;
    double d = 0;
    ASSERT_TRUE(c.U8(b) && c.U16(w) && c.U32(u) && c.I32(i) && c.F64(d));
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(w, 0x0302);
    EXPECT_EQ(u, 0x07060504u);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(c.Remaining(), 0);
    EXPECT_FALSE(c.Failed());
}

// A stream that hits its end stays there: a shorter read afterwards must not pick up the bytes
// the failed one left.
TEST(ByteCursor, AReadPastTheEndFailsAndSticks) {
    const QByteArray bytes = Raw("\x01\x02\x03", 3);
    ByteCursor c(bytes);
    int i = 7;
    EXPECT_FALSE(c.I32(i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(c.Failed());
    std::uint8_t b = 9;
    EXPECT_FALSE(c.U8(b));
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c.Remaining(), 0);

    ByteCursor neg(bytes);
    EXPECT_FALSE(neg.Skip(-1));
    EXPECT_EQ(neg.Take(0), nullptr);
}

TEST(ByteCursor, Counts) {
    struct Row {
        QByteArray bytes;
        bool ok;
        std::uint32_t n;
    };
    const std::vector<Row> rows = {
        {Raw("\x05\x00", 2), true, 5},
        {Raw("\xfe\xff", 2), true, 0xFFFE},
        {Raw("\xff\xff\x70\x11\x01\x00", 6), true, 70000},
        {Raw("\xff\xff\x03\x00\x00\x00", 6), true, 3},
        {Raw("\xff\xff\x03\x00", 4), false, 0},
        {Raw("\x05", 1), false, 0},
    };
    for (const Row& r : rows) {
        ByteCursor c(r.bytes);
        std::uint32_t n = 0;
        EXPECT_EQ(c.ReadCount(n), r.ok) << r.bytes.toHex().toStdString();
        EXPECT_EQ(n, r.n) << r.bytes.toHex().toStdString();
    }
}

TEST(ByteCursor, Strings) {
    const QByteArray long8 = QByteArray(300, 'a');
    const QByteArray wide300 = QByteArray(600, '\0').replace(0, 2, Raw("b\0", 2));
    struct Row {
        QByteArray bytes;
        bool ok;
        QString s;
        bool wide;
        qsizetype rest; // bytes left after the string
    };
    const std::vector<Row> rows = {
        {Raw("\x00Z", 2), true, "", false, 1},
        {Raw("\x03"
             "abcZ",
             5),
         true, "abc", false, 1},
        {Raw("\x04\x82\xa0"
             "b\x00Z",
             6),
         true, QStringLiteral("あb"), false, 1},
        {Raw("\xff\x2c\x01", 3) + long8 + "Z", true, QString(long8), false, 1},
        {Raw("\xff\xfe\xff\x03"
             "a\0b\0c\0Z",
             11),
         true, "abc", true, 1},
        {Raw("\xff\xfe\xff\xff\x2c\x01", 6) + wide300 + "Z", true, "b", true, 1},
        {Raw("\xff\xfe\xff\x02"
             "a\0\0\0",
             8),
         true, "a", true, 0},
        {Raw("\x05"
             "abc",
             4),
         false, "", false, 0},
        {Raw("\xff\xfe\xff\x03"
             "a\0",
             6),
         false, "", true, 0},
        {Raw("\xff\x10", 2), false, "", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bytes.left(12).toHex().toStdString());
        ByteCursor c(r.bytes);
        QString s;
        bool wide = false;
        EXPECT_EQ(c.ReadStr(s, wide), r.ok);
        EXPECT_EQ(s, r.s);
        EXPECT_EQ(wide, r.wide);
        EXPECT_EQ(c.Remaining(), r.rest);

        ByteCursor skipped(r.bytes);
        EXPECT_EQ(skipped.SkipStr(), r.ok);
        EXPECT_EQ(skipped.Remaining(), r.rest);
    }
}

// A second read of a part of the stream: back from anywhere, also from a failed read, over
// memory and through a window that no longer holds the bytes.
TEST(ByteCursor, SeekReadsAPartAgain) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(char(i));
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ASSERT_TRUE(device.seek(10)); // the cursor's stream starts where the device stands
    ByteCursor overDevice(device, bytes.size() - 10, 8);
    const QByteArray tail = bytes.mid(10);
    ByteCursor overMemory(tail);
    for (ByteCursor* c : {&overMemory, &overDevice}) {
        SCOPED_TRACE(c == &overDevice ? "device" : "memory");
        ASSERT_TRUE(c->Skip(40));
        std::uint32_t u = 0;
        EXPECT_FALSE(c->Skip(100));
        ASSERT_TRUE(c->Seek(5));
        EXPECT_FALSE(c->Failed());
        ASSERT_TRUE(c->U32(u));
        EXPECT_EQ(u, 0x1211100Fu);
        EXPECT_EQ(c->Remaining(), 81);
        EXPECT_FALSE(c->Seek(91));
        EXPECT_FALSE(c->Seek(-1));
        EXPECT_EQ(c->Pos(), 9); // a refused seek changes nothing
        ASSERT_TRUE(c->Seek(90));
        EXPECT_EQ(c->Remaining(), 0);
        std::uint8_t b = 0;
        EXPECT_FALSE(c->U8(b));
    }
}

// A cursor over a file reads through a small window: each read must give what the same read
// over memory gives, wherever the window's edge falls (inside a value, a count's escape, a
// string's length or text), and Copy must hand over the bytes in pieces no longer than the window.
TEST(ByteCursor, AWindowReadsAsMemoryDoes) {
    const QByteArray bytes = Raw("\x07\x34\x12\xff\xff\x70\x11\x01\x00\x03"
                                 "abc\xff\xfe\xff\x02"
                                 "d\0e\0\x04\x82\xa0"
                                 "f\0",
                                 26) +
                             Raw("\xff\x2c\x01", 3) + QByteArray(300, 'g') + "0123456789";
    const auto readAll = [](ByteCursor& c) {
        QStringList out;
        std::uint8_t b = 0;
        std::uint16_t w = 0;
        std::uint32_t n = 0;
        QString s;
        bool wide = false;
        out << QString::number(c.U8(b)) << QString::number(b);
        out << QString::number(c.U16(w)) << QString::number(w);
        out << QString::number(c.ReadCount(n)) << QString::number(n);
        for (int k = 0; k < 4; ++k)
            out << QString::number(c.ReadStr(s, wide)) << s << QString::number(wide);
        out << QString::number(c.Skip(3)) << QString::number(c.Pos());
        QByteArray copied;
        out << QString::number(c.Copy(6, [&](const char* p, qsizetype k) { copied.append(p, k); }));
        out << copied << QString::number(c.Remaining()) << QString::number(c.Failed());
        return out;
    };
    ByteCursor memory(bytes);
    const QStringList expected = readAll(memory);
    EXPECT_EQ(expected.last(), "0");
    EXPECT_EQ(expected.at(expected.size() - 3), "345678"); // after 3 skipped
    for (qsizetype window = 1; window <= 40; ++window) {
        SCOPED_TRACE(window);
        QBuffer device;
        device.setData(bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ByteCursor c(device, bytes.size(), window);
        EXPECT_EQ(readAll(c), expected);

        QBuffer again;
        again.setData(bytes);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        ByteCursor pieces(again, bytes.size(), window);
        qsizetype longest = 0;
        QByteArray copied;
        ASSERT_TRUE(pieces.Copy(bytes.size(), [&](const char* p, qsizetype k) {
            longest = qMax(longest, k);
            copied.append(p, k);
        }));
        EXPECT_EQ(copied, bytes);
        EXPECT_LE(longest, window);
    }
}

// A view longer than the window widens it; a skip past the window lands where it should.
TEST(ByteCursor, AWindowWidensAndSkips) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i)
        bytes.append(char(i));
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ByteCursor c(device, bytes.size(), 8);
    const char* p = c.Take(30);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QByteArray(p, 30), bytes.left(30));
    ASSERT_TRUE(c.Skip(50));
    std::uint8_t b = 0;
    ASSERT_TRUE(c.U8(b));
    EXPECT_EQ(b, 80);
    EXPECT_EQ(c.Remaining(), 19);
    EXPECT_FALSE(c.Skip(20));
    EXPECT_TRUE(c.Failed());
    EXPECT_FALSE(c.Copy(0, [](const char*, qsizetype) {}));
}

// A device that ends before the size it was opened with (a file cut while it is read) fails
// the read that reaches the missing bytes and every read after it.
TEST(ByteCursor, ADeviceShorterThanPromisedFails) {
    const QByteArray bytes = Raw("\x01\x02\x03\x04\x05\x06", 6);
    QBuffer device;
    device.setData(bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ByteCursor c(device, 10, 4);
    int i = 0;
    ASSERT_TRUE(c.I32(i));
    EXPECT_EQ(i, 0x04030201);
    std::uint32_t u = 7;
    EXPECT_FALSE(c.U32(u));
    EXPECT_EQ(u, 7u);
    EXPECT_TRUE(c.Failed());
    std::uint8_t b = 9;
    EXPECT_FALSE(c.U8(b));
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c.Remaining(), 0);
}

} // namespace
