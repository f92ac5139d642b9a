#pragma once

#include <QString>
#include <QTextStream>

#include <concepts>
#include <cstdint>
#include <vector>

// Streams one indented JSON text, so that a drawing of a million entities needs no document
// tree in memory. Doubles are written in their shortest form that reads back to the same value,
// always with a "." or an exponent (-0.0 stays negative); NaN and infinities become null.
class JsonWriter {
public:
    explicit JsonWriter(QTextStream& out) : out(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Keys are the program's own ASCII names.
    void Key(const char* key);

    void Null();
    void Bool(bool v);
    void Int(std::int64_t v);
    void Double(double v);
    void String(const QString& s);

    // Packed record fields are passed by value: a reference to one may be misaligned.
    void Value(bool v) { Bool(v); }
    void Value(double v) { Double(v); }
    void Value(const QString& s) { String(s); }
    void Value(const char* s) { String(QString::fromUtf8(s)); }
    template <std::integral T>
    void Value(T v) {
        Int(std::int64_t(v));
    }

    template <class T>
    void Field(const char* key, T v) {
        Key(key);
        Value(v);
    }

private:
    void Begin(char bracket);
    void End(char bracket);
    // Separator and indentation before a value in an array or a key in an object.
    void NextItem();
    void Indent();

    QTextStream& out;
    std::vector<bool> empty; // per open container: nothing written into it yet
    bool afterKey = false;
};
