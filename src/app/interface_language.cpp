#include "app/interface_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kJapanese = QStringLiteral("ja");
const QString kEnglish = QStringLiteral("en");

// A translation owned by app, so that it lasts as long as the texts it translates; an empty or
// missing one is refused.
bool Install(QCoreApplication& app, const QString& name, const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

QString UiLanguageFor(const QString& setting, const QLocale& system) {
    if (setting == kJapanese || setting == kEnglish) return setting;
    const QLocale::Language language = system.language();
    const bool unknown = language == QLocale::C || language == QLocale::AnyLanguage;
    return language == QLocale::Japanese || unknown ? kJapanese : kEnglish;
}

// Qt's own texts are English, and the window's Japanese: each needs a translation only for
// the other language.
bool InstallUiLanguage(QCoreApplication& app, const QString& language) {
    if (language == kEnglish)
        return Install(app, QStringLiteral("rurozu_en"), QStringLiteral(":/i18n"));
    return Install(app, QStringLiteral("qtbase_") + language,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
