#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

// The viewer's settings a user changes: the zoom step of the wheel and the keys, and the
// language of the interface (which takes effect at the next start).
class TSettingsDialog : public QDialog {
    Q_OBJECT

public:
    TSettingsDialog(QWidget* parent, double wheelStep, const QString& language);

    double WheelStep() const;
    // "ja", "en", or empty to follow the system.
    QString Language() const;

    QDoubleSpinBox* WheelStepBox = nullptr;
    QComboBox* LanguageBox = nullptr;
};
