#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The escape sequence of c, or empty when c stands for itself.
QString Escape(QChar c) {
    switch (c.unicode()) {
    case u'"':
        return QStringLiteral("\\\"");
    case u'\\':
        return QStringLiteral("\\\\");
    case u'\n':
        return QStringLiteral("\\n");
    case u'\r':
        return QStringLiteral("\\r");
    case u'\t':
        return QStringLiteral("\\t");
    default:
        break;
    }
    if (c.unicode() >= 0x20 && !c.isSurrogate()) return {};
    return QStringLiteral("\\u") + QString::number(c.unicode(), 16).rightJustified(4, u'0');
}

} // namespace

void JsonWriter::BeginObject() {
    Begin('{');
}

void JsonWriter::EndObject() {
    End('}');
}

void JsonWriter::BeginArray() {
    Begin('[');
}

void JsonWriter::EndArray() {
    End(']');
}

void JsonWriter::Key(const char* key) {
    NextItem();
    out << '"' << key << "\": ";
    afterKey = true;
}

void JsonWriter::Null() {
    NextItem();
    out << "null";
}

void JsonWriter::Bool(bool v) {
    NextItem();
    out << (v ? "true" : "false");
}

void JsonWriter::Int(std::int64_t v) {
    NextItem();
    out << qint64(v);
}

void JsonWriter::Double(double v) {
    if (!std::isfinite(v)) return Null();
    NextItem();
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    *end = '\0';
    out << buf;
    // Without a point or an exponent a reader would take the number for an integer (and -0 for 0).
    if (!std::strpbrk(buf, ".e")) out << ".0";
}

// Lone surrogates are escaped, not replaced, so that a damaged UTF-16 string reads back as
// stored; everything else outside ASCII is written as UTF-8.
void JsonWriter::String(const QString& s) {
    NextItem();
    out << '"';
    qsizetype run = 0; // start of the characters not yet written
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        const QString escape = Escape(c);
        if (escape.isEmpty()) continue;
        out << QStringView(s).mid(run, i - run) << escape;
        run = i + 1;
    }
    out << QStringView(s).mid(run) << '"';
}

void JsonWriter::Begin(char bracket) {
    NextItem();
    out << bracket;
    empty.push_back(true);
}

void JsonWriter::End(char bracket) {
    const bool wasEmpty = empty.back();
    empty.pop_back();
    if (!wasEmpty) Indent();
    out << bracket;
    if (empty.empty()) out << '\n';
}

void JsonWriter::NextItem() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (empty.empty()) return;
    if (!empty.back()) out << ',';
    empty.back() = false;
    Indent();
}

void JsonWriter::Indent() {
    out << '\n';
    for (std::size_t i = 0; i < empty.size(); ++i)
        out << "  ";
}
