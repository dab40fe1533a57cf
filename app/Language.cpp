#include "app/Language.h"

#include "app/QtTranslation.h"

#include <QCoreApplication>

namespace tess {

namespace {

// "ja", "ja_JP", "ja_JP.UTF-8", "ja@variant" all name Japanese.
bool NamesJapanese(const QString& locale) {
    qsizetype end = 0;
    while (end < locale.size() && locale.at(end) != u'_' && locale.at(end) != u'.' && locale.at(end) != u'@')
        ++end;
    return locale.first(end) == QLatin1String("ja");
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
    const QStringList preferred = language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString first = preferred.isEmpty() ? locale : preferred.front();
    return NamesJapanese(first) || IsPlainLocale(first) ? Language::Japanese : Language::English;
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
