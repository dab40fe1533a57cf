// The real message boxes: each style code gives its icon and buttons, each
// button its answer, and a text is shown as it is. The box is found while it
// is up and a button is pressed on it, so no test waits on it.

#include "app/QtMessageBoxes.h"
#include "app/QtTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

using namespace tess;

namespace {

struct SeenBox {
    bool found = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    QString text;
    QString shownText;
};

} // namespace

class QtMessageBoxesTest : public QObject {
    Q_OBJECT
  private slots:
    void styleAndAnswer_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        const int ok = QMessageBox::Ok, yes = QMessageBox::Yes, no = QMessageBox::No;
        QTest::newRow("0: OK, no icon") << 0 << ok << int(QMessageBox::NoIcon) << ok << 1;
        QTest::newRow("64: information") << 64 << ok << int(QMessageBox::Information) << ok << 1;
        QTest::newRow("48: exclamation") << 48 << ok << int(QMessageBox::Warning) << ok << 1;
        QTest::newRow("4: Yes") << 4 << yes << int(QMessageBox::NoIcon) << (yes | no) << 6;
        QTest::newRow("4: No") << 4 << no << int(QMessageBox::NoIcon) << (yes | no) << 7;
        const int cancel = QMessageBox::Cancel, three = yes | no | cancel;
        QTest::newRow("3: Yes") << 3 << yes << int(QMessageBox::NoIcon) << three << 6;
        QTest::newRow("3: No") << 3 << no << int(QMessageBox::NoIcon) << three << 7;
        QTest::newRow("3: Cancel") << 3 << cancel << int(QMessageBox::NoIcon) << three << 2;
        // Esc, or the title bar's close, is the cancel of a box that has one.
        QTest::newRow("3: Esc") << 3 << 0 << int(QMessageBox::NoIcon) << three << 2;
    }

    void styleAndAnswer() {
        QFETCH(int, style);
        QFETCH(int, press);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, answer);
        QWidget parent;
        QtMessageBoxes boxes(&parent);
        const QString text = QStringLiteral("<b>太字</b> & <i>x</i>\r\n2行目");
        SeenBox seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.found = true;
            seen.icon = box->icon();
            seen.buttons = box->standardButtons();
            seen.format = box->textFormat();
            seen.title = box->windowTitle();
            seen.text = box->text();
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            for (const QLabel* label : labels)
                if (label->text() == text) seen.shownText = label->text();
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
        });
        // Should the box not be found, it is closed all the same.
        QTimer::singleShot(5000, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        QCOMPARE(boxes.show(text, style, QStringLiteral("TSN")), answer);
        QVERIFY(seen.found);
        QCOMPARE(int(seen.icon), icon);
        QCOMPARE(int(seen.buttons), buttons);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.title, QStringLiteral("TSN"));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.shownText, text);
    }

    // With Qt's own Japanese installed, what Qt writes itself (the standard
    // buttons of the boxes and dialogs) is Japanese too.
    void qtsOwnTextsAreJapanese() {
        QTranslator translator;
        QVERIFY2(InstallQtTranslation(translator), "qtbase_ja is not installed");
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                                 QDialogButtonBox::No);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(buttons.button(QDialogButtonBox::No)->text(), QStringLiteral("いいえ(&N)"));
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(QtMessageBoxesTest)
#include "test_qt_message_boxes.moc"
