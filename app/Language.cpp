#include "app/Language.h"

#include "app/QtTranslation.h"

#include <QCoreApplication>

namespace tess {

namespace {

// A locale names its language before any "_", "." or "@": "ja", "ja_JP",
// "ja_JP.UTF-8" and "ja@variant" all name Japanese.
bool NamesLanguage(const QString& locale, QLatin1String language) {
    qsizetype end = 0;
    while (end < locale.size() && locale.at(end) != u'_' && locale.at(end) != u'.' && locale.at(end) != u'@')
        ++end;
    return locale.first(end) == language;
}

bool IsPlainLocale(const QString& locale) {
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

} // namespace

Language LanguageOfLocale(const QString& language, const QString& lcAll, const QString& lcMessages,
                          const QString& lang) {
    const QString locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    // gettext leaves LANGUAGE alone under the plain locale, and so does the game.
    if (IsPlainLocale(locale)) return Language::Japanese;
    // The first language of the list that the game speaks wins; C names the
    // game's own, Japanese.
    for (const QString& preferred : language.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (NamesLanguage(preferred, QLatin1String("ja")) || IsPlainLocale(preferred))
            return Language::Japanese;
        if (NamesLanguage(preferred, QLatin1String("en"))) return Language::English;
    }
    return NamesLanguage(locale, QLatin1String("ja")) ? Language::Japanese : Language::English;
}

Language LanguageOfEnvironment() {
    return LanguageOfLocale(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
}

// The English catalogue is built into the program: nothing to find on the
// disk, and loading it maps the compiled-in bytes rather than reading them.
InterfaceLanguage::InterfaceLanguage(Language language) {
    if (language == Language::Japanese) {
        InstallQtTranslation(qt_);
    } else if (own_.load(QStringLiteral(":/i18n/tessarune_en.qm"))) {
        QCoreApplication::installTranslator(&own_);
    }
}

QString HelpFileName() {
    //: The help file beside the program; its English sibling.
    return QCoreApplication::translate("tess::Language", "Help.txt");
}

} // namespace tess
