// The interface's language as the locale chooses it: Japanese where the
// first choice is Japanese, C, POSIX or nothing, English otherwise; and the
// game started in each, through the same steps as main, reads its menu bar
// in that language, with Qt's own texts following.

#include "app/Language.h"
#include "tests/app/MenuBarTable.h"
#include "tests/support/MainWindowRig.h"

#include <QLibraryInfo>
#include <QMenuBar>

using namespace tess;
using namespace tess::test;

namespace {

// The four variables LocaleScope saves and clears, in the order LanguageOfLocale takes them.
// Clearing them all means only the LANG a test gives can reach the start.
const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the locale variables for one start, and puts back what they were.
class LocaleScope {
  public:
    // A null lang leaves LANG unset as well, while an empty but non-null one would set it to an
    // empty value.
    explicit LocaleScope(const QString& lang) {
        for (const char* name : kLocaleVariables) {
            // Whether a variable was set is recorded apart from its value, because qgetenv gives
            // an empty array both for an unset variable and for one set to empty.
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        if (!lang.isNull()) qputenv("LANG", lang.toLocal8Bit());
    }
    // Restores the variables on scope exit: those that were set get their old values back, and the
    // rest are unset again.
    ~LocaleScope() {
        for (const Saved& s : saved_)
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
    }

  private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QList<Saved> saved_;
};

// Top-level menu titles in menu bar order, including any ampersand mnemonics, to compare with
// TabledMenuBar.
QStringList MenuBarTitles(const MainWindowRig& rig) {
    QStringList titles;
    for (const QAction* a : rig.w->menuBar()->actions())
        titles << a->text();
    return titles;
}

} // namespace

// Needed for Language to be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(tess::Language)

class LanguageTest : public QObject {
    Q_OBJECT
  private slots:
    // The four strings go straight to LanguageOfLocale in the order LANGUAGE, LC_ALL, LC_MESSAGES,
    // LANG, with an empty string meaning the variable is not set.
    void fromLocale_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<Language>("expected");
        const auto J = Language::Japanese;
        const auto E = Language::English;
        // With nothing set, or with a C or POSIX locale, the choice falls to Japanese.
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << "" << J;
        QTest::newRow("C") << ""
                           << ""
                           << ""
                           << "C" << J;
        QTest::newRow("C.UTF-8") << ""
                                 << ""
                                 << ""
                                 << "C.UTF-8" << J;
        QTest::newRow("POSIX") << ""
                               << ""
                               << ""
                               << "POSIX" << J;
        QTest::newRow("Japanese") << ""
                                  << ""
                                  << ""
                                  << "ja_JP.UTF-8" << J;
        QTest::newRow("Japanese, no country") << ""
                                              << ""
                                              << ""
                                              << "ja" << J;
        QTest::newRow("Japanese, EUC") << ""
                                       << ""
                                       << ""
                                       << "ja_JP.eucJP" << J;
        QTest::newRow("American English") << ""
                                          << ""
                                          << ""
                                          << "en_US.UTF-8" << E;
        QTest::newRow("German") << ""
                                << ""
                                << ""
                                << "de_DE.UTF-8" << E;
        // The "jv" prefix must not count as Japanese, so only the language code itself decides.
        QTest::newRow("Javanese is not Japanese") << ""
                                                  << ""
                                                  << ""
                                                  << "jv_ID.UTF-8" << E;
        // The first variable that is set decides: LC_ALL over LC_MESSAGES over LANG.
        QTest::newRow("LC_ALL before LANG") << ""
                                            << "en_GB.UTF-8"
                                            << ""
                                            << "ja_JP.UTF-8" << E;
        QTest::newRow("LC_MESSAGES before LANG") << ""
                                                 << ""
                                                 << "ja_JP.UTF-8"
                                                 << "en_US.UTF-8" << J;
        QTest::newRow("LC_ALL before LC_MESSAGES") << ""
                                                   << "C"
                                                   << "en_US.UTF-8"
                                                   << "" << J;
        // LANGUAGE is a colon-separated list whose first entry that names a known language
        // decides. For example, "fr_FR:de:en_GB:ja" passes French and German and settles on
        // English at en_GB.
        QTest::newRow("LANGUAGE first choice") << "en:ja"
                                               << ""
                                               << ""
                                               << "ja_JP.UTF-8" << E;
        QTest::newRow("LANGUAGE Japanese first") << "ja:en"
                                                 << ""
                                                 << ""
                                                 << "en_US.UTF-8" << J;
        QTest::newRow("LANGUAGE empty entries") << ":en:ja"
                                                << ""
                                                << ""
                                                << "ja_JP.UTF-8" << E;
        QTest::newRow("LANGUAGE passes over French") << "fr:ja"
                                                     << ""
                                                     << ""
                                                     << "ja_JP.UTF-8" << J;
        QTest::newRow("LANGUAGE passes over French to English") << "fr_FR:de:en_GB:ja"
                                                                << ""
                                                                << ""
                                                                << "ja_JP.UTF-8" << E;
        // When no entry in LANGUAGE is known, the locale itself decides.
        QTest::newRow("LANGUAGE of none we speak, Japanese locale") << "fr:de"
                                                                    << ""
                                                                    << ""
                                                                    << "ja_JP.UTF-8" << J;
        QTest::newRow("LANGUAGE of none we speak, French locale") << "fr"
                                                                  << ""
                                                                  << ""
                                                                  << "fr_FR.UTF-8" << E;
        // A C entry in the list stops the search with Japanese, before the "en" that follows it.
        QTest::newRow("LANGUAGE naming C") << "fr:C:en"
                                           << ""
                                           << ""
                                           << "en_US.UTF-8" << J;
        // LANGUAGE is not consulted when the locale is C or not set at all: both rows give
        // Japanese despite "en".
        QTest::newRow("LANGUAGE under the C locale") << "en"
                                                     << ""
                                                     << ""
                                                     << "C" << J;
        QTest::newRow("LANGUAGE with no locale") << "en"
                                                 << ""
                                                 << ""
                                                 << "" << J;
    }
    // The pure function is called directly, so these rows never touch the process environment.
    void fromLocale() {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(Language, expected);
        QCOMPARE(LanguageOfLocale(language, lcAll, lcMessages, lang), expected);
    }

    // A null LANG leaves it unset, like every other locale variable.
    void startedIn_data() {
        // TabledMenuBar(true) gives the English titles and TabledMenuBar(false) the Japanese ones,
        // as the rows pair them.
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("help");
        QTest::addColumn<bool>("qtInJapanese");
        const QStringList japanese = TabledMenuBar(false);
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << TabledMenuBar(true) << "Help_en.txt" << false;
        QTest::newRow("ja_JP.UTF-8") << "ja_JP.UTF-8" << japanese << "Help.txt" << true;
        QTest::newRow("C") << "C" << japanese << "Help.txt" << true;
        QTest::newRow("no LANG") << QString() << japanese << "Help.txt" << true;
    }
    void startedIn() {
        QFETCH(QString, lang);
        QFETCH(QStringList, titles);
        QFETCH(QString, help);
        QFETCH(bool, qtInJapanese);
        // The scope comes first, then the language read from the environment, then the window.
        // This follows main's order, so the menus are built after the language is installed.
        const LocaleScope locale(lang);
        const InterfaceLanguage language(LanguageOfEnvironment());
        MainWindowRig rig;
        QCOMPARE(MenuBarTitles(rig), titles);
        QCOMPARE(HelpFileName(), help);
        // Qt's own buttons, in its file, colour and font dialogs.
        if (qtInJapanese &&
            !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm"))
            QSKIP("Qt's Japanese catalogue is not installed");
        // Qt's "Cancel" reads differently from the English source text only when its Japanese
        // catalogue is loaded. The skip above applies only to the Japanese rows, which need that
        // file.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"),
                 qtInJapanese);
    }

    // Leaving the language takes its catalogues away with it.
    void catalogueGoesWithTheLanguage() {
        {
            // The source texts are Japanese, so only English needs a catalogue; while it is
            // installed the menu title translates to "&Game".
            const InterfaceLanguage english(Language::English);
            QCOMPARE(QCoreApplication::translate("tess::MenuRules", "ゲーム(&G)"), QStringLiteral("&Game"));
        }
        QCOMPARE(QCoreApplication::translate("tess::MenuRules", "ゲーム(&G)"), QStringLiteral("ゲーム(&G)"));
    }
};

// Each test runs under its own QApplication created by QTEST_MAIN.
QTEST_MAIN(LanguageTest)
#include "test_language.moc"
