#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The interface speaks Japanese, as the drawings' users do, or English. The setting chooses
// ("ja", "en"); without one the system's language does: English on a system set to another
// language than Japanese, Japanese otherwise (also on a system without a language, "C").
QString UiLanguageFor(const QString& setting, const QLocale& system);

// Loads the translation language needs into app: the window's for English (its texts are
// Japanese), Qt's own (its dialogs and buttons) for Japanese. False when it could not be
// loaded; the interface then stays in its source languages.
bool InstallUiLanguage(QCoreApplication& app, const QString& language);
