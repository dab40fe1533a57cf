#pragma once

#include <QString>
#include <QTranslator>

namespace tess {

enum class Language { Japanese, English };

// The language the player's locale asks for, the way gettext reads it: the
// first of LC_ALL, LC_MESSAGES and LANG that is set names the locale, and
// where that is a real one (not C or POSIX), LANGUAGE's list may name other
// languages before it: the first of them the game speaks (Japanese, or C for
// the game's own, or English) is chosen, and those it does not speak are
// passed over. Japanese where the choice is Japanese, C, POSIX
// or nothing at all, so that a machine set up for no language sees the game
// as it has always been; English for every other language, which a player
// who reads neither is likelier to read.
Language LanguageOfLocale(const QString& language, const QString& lcAll, const QString& lcMessages,
                          const QString& lang);
// The same, from this process's environment.
Language LanguageOfEnvironment();

// The texts of one language for the whole application: the game's own
// English, or Qt's own Japanese for the dialogs and buttons Qt writes itself.
// The Japanese source texts need no catalogue of their own. The catalogues
// are installed for as long as this lives; the application must exist first.
class InterfaceLanguage {
  public:
    explicit InterfaceLanguage(Language language);

  private:
    QTranslator own_;
    QTranslator qt_;
};

// The help file's name in the program folder, in the interface's language.
QString HelpFileName();

} // namespace tess
