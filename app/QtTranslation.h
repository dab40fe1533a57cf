#pragma once

class QTranslator;

namespace tess {

// Qt's own Japanese, for the texts Qt writes itself in this Japanese program:
// the file, colour and font dialogs, the standard buttons, the replace
// question. Loads Debian's qtbase_ja into translator and installs it in the
// application; false, with Qt left in English, where it is not installed.
bool InstallQtTranslation(QTranslator& translator);

} // namespace tess
