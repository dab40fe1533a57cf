#include "app/FormMenu.h"
#include "app/Messages.h"
#include "base/MessageKeys.h"
#include "editor/CommandNames.h"
#include "editor/ControlNames.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"
#include "editor/MenuNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace tess;

namespace {

// Sets off every control of a window as a person would: each button and
// check box clicked, each list's entry chosen, each tab shown, a letter typed
// into each text box, and every other control clicked (the swatches).
void SetOffEveryControl(QWidget& window) {
    window.show();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        w->show();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
        } else if (auto* box = qobject_cast<QComboBox*>(w)) {
            emit box->activated(0);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->setCurrentIndex(tabs->count() - 1);
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            list->addItem(QStringLiteral("Boat"));
            list->setCurrentRow(0);
            emit list->itemDoubleClicked(list->item(0));
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            text->insertPlainText(QStringLiteral("a"));
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
    }
}

template <class Names> void CheckKnown(const QStringList& sent, const Names& known) {
    QVERIFY(!sent.isEmpty());
    for (const QString& command : sent)
        QVERIFY2(std::find(known.begin(), known.end(), command) != known.end(), qPrintable(command));
}

} // namespace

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
        for (const QLatin1String name : form_make::kAll)
            QVERIFY2(window.findChild<QWidget*>(name), name.data());
    }

    // A dispatcher does nothing with a command it does not know: every
    // command a real window sends must be one its controller knows.
    void everyCommandAWindowSendsIsKnown() {
        QStringList sent;
        const auto record = [&sent](const QString& c) { sent << c; };
        {
            FormMake window(record);
            window.create(15, 15);
            SetOffEveryControl(window);
            CheckKnown(sent, make_cmd::kAll);
            QVERIFY(sent.contains(QStringLiteral("Px2")) && sent.contains(QStringLiteral("FC2")));
        }
        sent.clear();
        {
            FormText window(record, QSize(15, 15));
            SetOffEveryControl(window);
            CheckKnown(sent, text_cmd::kAll);
            QVERIFY(sent.contains(QStringLiteral("C2")) && sent.contains(QStringLiteral("Text")));
        }
        sent.clear();
        {
            FormMenu window(record);
            window.create(15, 15);
            SetOffEveryControl(window);
            CheckKnown(sent, menu_cmd::kAll);
            QVERIFY(sent.contains(QStringLiteral("Sansyo")) && sent.contains(QStringLiteral("List")));
        }
    }

    void everyPuzzleMenuControlIsInItsWindow() {
        FormMenu window([](const QString&) {});
        window.create(15, 15);
        for (const QLatin1String name : form_menu::kAll)
            QVERIFY2(window.findChild<QWidget*>(name), name.data());
    }

    void everyMessageEditorControlIsInItsWindow() {
        FormText window([](const QString&) {}, QSize(15, 15));
        for (const QLatin1String name : form_text::kAll)
            QVERIFY2(window.findChild<QWidget*>(name), name.data());
    }
};

QTEST_MAIN(NamesTest)
#include "test_names.moc"
