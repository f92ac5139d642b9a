/*
 * Tests JsonWriter by writing into a QString through a QTextStream and comparing the exact text.
 * Written runs a callback that drives the writer, and DoubleText writes a single double. SameBits
 * compares two doubles byte by byte, so that -0.0 and 0.0 count as different. The tests cover
 * shortest round-trip text for numbers, string escaping checked by reading the text back through
 * QJsonDocument, and the indentation and commas of nested containers.
 */
#include "cli/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

QString Written(void (*write)(JsonWriter&)) {
    QString text;
    QTextStream out(&text);
    JsonWriter w(out);
    write(w);
    out.flush();
    return text;
}

QString DoubleText(double v) {
    QString text;
    QTextStream out(&text);
    JsonWriter(out).Double(v);
    out.flush();
    return text;
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(JsonWriterTest, DoublesReadBackBitForBit) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char* text;
    } rows[] = {
        {0.1, "0.1"},           {1e300, "1e+300"},
        {-0.0, "-0.0"},         {2.0, "2.0"},
        {-1234.5, "-1234.5"},   {1.0 / 3, "0.3333333333333333"},
        {5e-324, "5e-324"},     {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::nan(""), "null"}, {inf, "null"},
        {-inf, "null"},
    };
    for (const auto& row : rows) {
        const QString text = DoubleText(row.v);
        EXPECT_EQ(text, QLatin1String(row.text)) << row.text;
        if (std::isfinite(row.v)) {
            EXPECT_TRUE(SameBits(std::strtod(qPrintable(text), nullptr), row.v)) << row.text;
        }
    }
}

TEST(JsonWriterTest, StringsAreEscapedAndReadBack) {
    const QString lone = QString(QChar(0xD800)) + QChar(u'x') + QChar(0xDC00);
    const QString rows[] = {
        QStringLiteral("plain"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("line\r\nbreak\ttab") + QChar(0x01) + QChar(0x1F),
        QStringLiteral("図面 ＭＳ ゴシック 𠮷"),
    };
    for (const QString& s : rows) {
        QString text;
        QTextStream out(&text);
        JsonWriter w(out);
        // The string is wrapped in an array because QJsonDocument takes only an object or an array
        // at the top level.
        w.BeginArray();
        w.String(s);
        w.EndArray();
        out.flush();
        EXPECT_EQ(QJsonDocument::fromJson(text.toUtf8()).array().at(0).toString(), s)
            << qPrintable(text);
    }
    QString text;
    QTextStream out(&text);
    JsonWriter(out).String(lone);
    out.flush();
    EXPECT_EQ(text, QStringLiteral("\"\\ud800x\\udc00\""));
}

TEST(JsonWriterTest, NestedContainersAreIndentedAndSeparated) {
    // Empty containers are written as {} and [] on one line. Items are indented two spaces per
    // level, and the whole text ends with a newline.
    const QString text = Written([](JsonWriter& w) {
        w.BeginObject();
        w.Field("a", 1);
        w.Key("b");
        w.BeginArray();
        w.Bool(true);
        w.Null();
        w.BeginObject();
        w.EndObject();
        w.EndArray();
        w.Key("c");
        w.BeginArray();
        w.EndArray();
        w.Field("d", "text");
        w.EndObject();
    });
    EXPECT_EQ(text,
              QStringLiteral("{\n  \"a\": 1,\n  \"b\": [\n    true,\n    null,\n    {}\n  ],\n"
                             "  \"c\": [],\n  \"d\": \"text\"\n}\n"));
}

} // namespace
