#pragma once

#include <QHash>
#include <QString>

// Names of a DXF table (line types, layers, styles, blocks): unique without regard to case,
// a taken name renamed to name + "_" + the smallest free number. Lookups go through a hash, so
// filling a table of n names costs O(n), also when many share one name.
class TDxfNameTable {
public:
    // na itself when free, else na + "_" + i with the smallest free i from 1. The numbering
    // goes on past 99999 rather than hand out a name twice.
    QString Unique(const QString& na);
    void Insert(const QString& name, int index);
    // The index of the first entry named name (case ignored), -1 when there is none.
    int Find(const QString& name) const;
    void Clear();

private:
    static QString Key(const QString& name) { return name.toCaseFolded(); }

    QHash<QString, int> index_;
    QHash<QString, int> nextSuffix_; // per renamed base: every suffix below it is taken
};

// A block or line-type name without the characters DXF forbids in names
// (/ < > \ : ; ? * | = ` " and control characters). A leading "*" stays: it marks the
// anonymous blocks the dimensions are drawn with.
QString CleanDxfName(const QString& s);
