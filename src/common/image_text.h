#pragma once

#include <QString>

// An image text is "^@BM" + file name + "," + numbers separated by commas: width, height, then
// f3..f6 and k1..k3. Missing numbers keep their defaults (0, f5 = 1, k = -1); a single number is
// both width and height, and once k1 is given missing k2 and k3 become 0.
// Result 1 unless at least three numbers follow the name.
// Whether s describes a picture: "^@BM" followed somewhere by a comma.
bool IsBmText(const QString& s);
int ParseBmText(const QString& s, QString& name, double& w, double& h, double& f3, double& f4,
                double& f5, double& f6, int& k1, int& k2, int& k3);
