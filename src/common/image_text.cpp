/*
 * Recognises and splits the picture description texts of a drawing. ParseBmText sets every output
 * to its default before checking the text, so a rejected text still leaves defined values.
 */
#include "common/image_text.h"

#include "common/numbers.h"

#include <QStringList>

#include <iterator>

namespace {
const QString kPrefix = QStringLiteral("^@BM");
} // namespace

bool IsBmText(const QString& s) {
    return s.startsWith(kPrefix) && s.contains(u',');
}

int ParseBmText(const QString& s, QString& name, double& w, double& h, double& f3, double& f4,
                double& f5, double& f6, int& k1, int& k2, int& k3) {
    name.clear();
    w = h = f3 = f4 = f6 = 0;
    f5 = 1;
    k1 = k2 = k3 = -1;

    if (!IsBmText(s)) return 1;
    const qsizetype comma = s.indexOf(u',');
    name = s.mid(kPrefix.size(), comma - kPrefix.size());

    // Example: "^@BMa.bmp,10" gives name "a.bmp" and one field, so w = h = 10 and the result is 1.
    // Seven or more fields also set k1.
    const QStringList fields = s.mid(comma + 1).split(u',');
    double* const reals[] = {&w, &h, &f3, &f4, &f5, &f6};
    int* const ints[] = {&k1, &k2, &k3};
    const qsizetype nReals = std::size(reals);
    const qsizetype n = fields.size();
    if (n > nReals) k2 = k3 = 0; // given k1, the missing ones are 0
    for (qsizetype i = 0; i < n && i < nReals; ++i)
        *reals[i] = StrToFltZ(fields[i]);
    for (qsizetype i = nReals; i < n && i - nReals < qsizetype(std::size(ints)); ++i)
        *ints[i - nReals] = StrToIntZ(fields[i]);
    if (n == 1) h = w;
    return n >= 3 ? 0 : 1;
}
