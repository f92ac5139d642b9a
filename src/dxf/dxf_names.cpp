/*
 * Keeps a table's names unique regardless of case by folding each name to a key and cleans names
 * of forbidden characters; Unique only proposes a name, so the caller must Insert it before asking
 * again, or the same name comes back.
 */
#include "dxf/dxf_names.h"

QString TDxfNameTable::Unique(const QString& na) {
    const QString base = Key(na);
    if (!index_.contains(base)) return na;
    // i refers into nextSuffix_, so the next search for this base resumes where this one stopped:
    // with "A" and "A_1" taken, the call returns "A_2" and leaves i at 2.
    int& i = nextSuffix_[base];
    if (i < 1) i = 1;
    // Suffixed names are never removed, so every suffix below the last one found stays taken.
    for (;; ++i) {
        const QString candidate = na + u'_' + QString::number(i);
        if (!index_.contains(Key(candidate))) return candidate;
    }
}

void TDxfNameTable::Insert(const QString& name, int index) {
    const QString key = Key(name);
    // A duplicate keeps the index it was first inserted with, which is what Find returns.
    if (!index_.contains(key)) index_.insert(key, index);
}

int TDxfNameTable::Find(const QString& name) const {
    return index_.value(Key(name), -1);
}

void TDxfNameTable::Clear() {
    index_.clear();
    nextSuffix_.clear();
}

QString CleanDxfName(const QString& s) {
    static const QString kForbidden = QStringLiteral("/<>\\:;?*|=`\"");
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        const bool control = c.unicode() < 0x20 || c.unicode() == 0x7F;
        // Only a "*" in the first position is kept; one anywhere else is dropped like the other
        // forbidden characters.
        const bool anonymousMark = i == 0 && c == u'*';
        if (control || (kForbidden.contains(c) && !anonymousMark)) continue;
        out += c;
    }
    return out;
}
