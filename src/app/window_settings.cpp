/*
 * Reads and writes the window's settings as an INI file through QSettings. Read starts from the
 * struct's defaults and replaces each one only with a usable value from the file. Write sets every
 * key back and flushes the file.
 */
#include "app/window_settings.h"

#include <QSettings>

namespace {

const QString kFormSection = QStringLiteral("Form");
const QString kFileSection = QStringLiteral("File");
const QString kViewSection = QStringLiteral("View");

QString Key(const QString& section, const char* name) {
    // Joins section and name into a QSettings key, such as "Form/F1_X".
    return section + QLatin1Char('/') + QLatin1String(name);
}

// A value that is missing or not a number keeps the default.
int IniInt(const QSettings& ini, const QString& key, int fallback) {
    bool ok = false;
    // toInt reports failure through ok both for a missing key and for text that is not a whole
    // number.
    const int v = ini.value(key).toInt(&ok);
    return ok ? v : fallback;
}

// A step that is missing, not a number or out of range keeps the default.
double WheelStep(const QSettings& ini, const QString& key) {
    bool ok = false;
    const double v = ini.value(key).toDouble(&ok);
    // A value such as 1.0 or 5 falls outside [1.05, 4.0] and gives 1.25.
    const bool usable =
        ok && v >= TWindowSettings::kMinWheelStep && v <= TWindowSettings::kMaxWheelStep;
    return usable ? v : TWindowSettings::kDefaultWheelStep;
}

} // namespace

TWindowSettings TWindowSettings::Read(const QString& iniFile, const QString& exeDir) {
    const QSettings ini(iniFile, QSettings::IniFormat);
    TWindowSettings s;
    s.pos = QPoint(IniInt(ini, Key(kFormSection, "F1_X"), s.pos.x()),
                   IniInt(ini, Key(kFormSection, "F1_Y"), s.pos.y()));
    s.size = QSize(IniInt(ini, Key(kFormSection, "F1_W"), s.size.width()),
                   IniInt(ini, Key(kFormSection, "F1_H"), s.size.height()));
    // The placement counts as saved when the Form section exists, even if some of its values fell
    // back to defaults.
    s.placed = ini.childGroups().contains(kFormSection);
    s.ZFolder = ini.value(Key(kFileSection, "ZFold"), exeDir).toString();
    s.recentFiles.Load(ini);
    s.wheelStep = WheelStep(ini, Key(kViewSection, "WheelStep"));
    s.language = ini.value(Key(kViewSection, "Language")).toString();
    return s;
}

void TWindowSettings::Write(const QString& iniFile) const {
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.setValue(Key(kFormSection, "F1_X"), pos.x());
    ini.setValue(Key(kFormSection, "F1_Y"), pos.y());
    ini.setValue(Key(kFormSection, "F1_W"), size.width());
    ini.setValue(Key(kFormSection, "F1_H"), size.height());
    ini.setValue(Key(kFileSection, "ZFold"), ZFolder);
    recentFiles.Save(ini);
    ini.setValue(Key(kViewSection, "WheelStep"), wheelStep);
    ini.setValue(Key(kViewSection, "Language"), language);
    // sync writes the file now rather than when ini goes out of scope.
    ini.sync();
}
