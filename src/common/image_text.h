#pragma once

#include <QString>

// An image text is "^@BM" + file name + "," + numbers separated by commas.
// Result 1 unless at least three numbers follow the name.
int ParseBmText(const QString& s, QString& name, double& w, double& h, double& f3, double& f4,
                double& f5, double& f6, int& k1, int& k2, int& k3);
