#include "app/Messages.h"
#include "base/MessageKeys.h"
#include "editor/ControlNames.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"

#include <QApplication>
#include <QTest>

using namespace tess;

// The editors and the game name messages and controls by the constants, and
// nothing refuses a wrong name at run time: the catalogue shows an unknown key
// as its own text and the windows skip an unknown control. These checks hold
// each constant against the catalogue and the real windows.
class NamesTest : public QObject {
    Q_OBJECT
  private slots:
    void everyMessageKeyIsInTheCatalogue() {
        for (const QLatin1String key : msg::kAll) {
            const MessageText shown = LookUpMessage(key, PuzzleSettings{});
            QVERIFY2(!shown.text.isEmpty() && shown.text != key, key.data());
        }
    }

    void everyPuzzleEditorControlIsInItsWindow() {
        FormMake window([](const QString&) {});
        window.create(15, 15);
        for (const QLatin1String name : form_make::kUsed)
            QVERIFY2(window.findChild<QWidget*>(name), name.data());
    }

    void everyMessageEditorControlIsInItsWindow() {
        FormText window([](const QString&) {}, QSize(15, 15));
        for (const QLatin1String name : form_text::kUsed)
            QVERIFY2(window.findChild<QWidget*>(name), name.data());
    }
};

QTEST_MAIN(NamesTest)
#include "test_names.moc"
