/*
 * Lays out a form with a spin box for the wheel zoom step, limited to the range TWindowSettings
 * allows, and a list of languages. WheelStep and Language read the widgets' current values.
 */
#include "app/settings_dialog.h"

#include "app/window_settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>

#include <algorithm>

TSettingsDialog::TSettingsDialog(QWidget* parent, double wheelStep, const QString& language)
    : QDialog(parent) {
    setWindowTitle(tr("設定"));
    auto* form = new QFormLayout(this);
    WheelStepBox = new QDoubleSpinBox(this);
    WheelStepBox->setRange(TWindowSettings::kMinWheelStep, TWindowSettings::kMaxWheelStep);
    WheelStepBox->setSingleStep(0.05);
    WheelStepBox->setDecimals(2);
    WheelStepBox->setValue(wheelStep);
    form->addRow(tr("ホイール1段の拡大率(&W):"), WheelStepBox);
    LanguageBox = new QComboBox(this);
    // Each entry's data is the language code it stands for; the first entry's code is empty, which
    // means following the system.
    LanguageBox->addItem(tr("システムに合わせる"), QString());
    LanguageBox->addItem(QStringLiteral("日本語"), QStringLiteral("ja"));
    LanguageBox->addItem(QStringLiteral("English"), QStringLiteral("en"));
    // findData gives -1 for a code that is not in the list, so an unknown code selects the first
    // entry, which follows the system.
    LanguageBox->setCurrentIndex(std::max(LanguageBox->findData(language), 0));
    form->addRow(tr("表示言語(&L):"), LanguageBox);
    form->addRow(new QLabel(tr("表示言語は次回の起動から変わります。"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

double TSettingsDialog::WheelStep() const {
    return WheelStepBox->value();
}

QString TSettingsDialog::Language() const {
    return LanguageBox->currentData().toString();
}
