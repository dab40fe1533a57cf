// The message editor end to end on the real windows: the author opens it from
// the puzzle editor, types and styles a message in FormText, watches the
// preview on the board, closes the window back to the puzzle editor, saves
// the puzzle and opens it again.

#include "app/FormMain.h"
#include "document/PuzzleFormat.h"
#include "editor/MessageEditor.h"
#include "tests/support/ControlDriving.h"
#include "tests/support/FakePorts.h"
#include "tests/support/GameTestView.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/Pixels.h"
#include "tests/support/PuzzleFiles.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

constexpr std::int32_t kRed = 0x0000FF; // 0x00BBGGRR
constexpr std::int32_t kBlue = 0xFF0000;
const QColor kGrey(128, 128, 128);

// The shared main window, started on a grey picture, which opens the puzzle
// editor.
struct EditorRig : MainWindowRig {
    EditorRig() : MainWindowRig(nullptr, 7) {}

    bool start(QSize picture) {
        const QString path = appDir() + "grey.bmp";
        if (!WriteFile(path, BmpBytes(picture.width(), picture.height(), kGrey))) return false;
        w->startUp({path});
        QCoreApplication::processEvents();
        return true;
    }
    QWidget* formMake() { return w->findChild<QWidget*>("FormMake"); }
    // The puzzle editor's message button, enabled by its check box.
    bool openEditor() {
        QWidget* make = formMake();
        if (!make || !make->isVisible()) return false;
        auto* show = make->findChild<QCheckBox*>("CkText");
        if (!show->isChecked()) QTest::mouseClick(show, Qt::LeftButton);
        auto* edit = make->findChild<QPushButton*>("CbText");
        if (!edit->isEnabled()) return false;
        QTest::mouseClick(edit, Qt::LeftButton);
        QCoreApplication::processEvents();
        return !make->isVisible() && g().mode() == GameMode::EditText;
    }
    QPlainTextEdit* box() { return w->formText()->findChild<QPlainTextEdit*>("TxText"); }
};

// What an input method hands the text box when the author confirms a word.
void Commit(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
}

// The settings the message editor writes.
QList<QVariant> MessageSettings(const PuzzleSettings& s) {
    return {s.TextFlg,  s.MessageText, s.FontName,    s.FontSize, s.FontBold,   s.FontItalic,
            s.TextPos1, s.TextPos2,    s.TextPattern, s.TextTrim, s.TextColor1, s.TextColor2};
}

} // namespace

class MessageEditorWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void writeStyleSaveAndReopen() {
        EditorRig rig;
        QVERIFY(rig.start(QSize(400, 300)));
        Game& g = rig.g();
        RecordingBoxes& boxes = *rig.boxes;
        ScriptedDialogs& dialogs = *rig.dialogs;
        FormText* form = rig.w->formText();
        QVERIFY(form);
        QVERIFY(!form->isVisible());
        QCOMPARE(g.mode(), GameMode::Edit);

        QVERIFY(rig.openEditor());
        QVERIFY(form->isVisible());
        QCOMPARE(TestView(g).settings.TextFlg, true);
        QPlainTextEdit* box = rig.box();
        QCOMPARE(box->toPlainText(), QStringLiteral("テキストを編集してください"));
        const QImage firstPreview = TestView(g).pict.image().copy();
        QVERIFY(CountPixels(firstPreview, qRgb(255, 255, 255)) > 0); // the default white text

        // Two lines with a wave dash, the preview following every change.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(TestView(g).settings.MessageText, QString());
        QCOMPARE(CountPixels(TestView(g).pict.image(), qRgb(255, 255, 255)), 0);
        QImage before = TestView(g).pict.image().copy();
        Commit(box, QStringLiteral("3時〜5時"));
        QCOMPARE(box->toPlainText(), QStringLiteral("3時～5時"));
        QVERIFY(TestView(g).pict.image() != before);
        QTest::keyClick(box, Qt::Key_Return);
        before = TestView(g).pict.image().copy();
        Commit(box, QStringLiteral("おつかれさま"));
        QVERIFY(TestView(g).pict.image() != before);
        QCOMPARE(box->toPlainText(), QStringLiteral("3時～5時\nおつかれさま"));
        QCOMPARE(TestView(g).settings.MessageText, QStringLiteral("3時～5時\r\nおつかれさま"));

        // The font, a refused size first.
        dialogs.answers = {ScriptedDialogs::font({"IPAGothic", 7, false, false}),
                           ScriptedDialogs::font({"IPAGothic", 30, true, false})};
        QTest::mouseClick(form->findChild<QWidget*>("CbFont"), Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), size_t(1));
        QCOMPARE(boxes.shown[0].text, QStringLiteral("フォントサイズは8～72までです"));
        QCOMPARE(TestView(g).settings.FontSize, 30);

        // ふちどり with the thick edge, red text with a blue edge.
        auto* pattern = form->findChild<QComboBox*>("CmbPattern");
        auto* trim = form->findChild<QCheckBox*>("CkTrim");
        QVERIFY(!trim->isEnabled());
        QVERIFY(ChooseEntry(pattern, 2));
        QVERIFY(trim->isEnabled());
        QVERIFY(form->findChild<QWidget*>("LbColor2")->isEnabled());
        dialogs.answers = {ScriptedDialogs::color(kRed), ScriptedDialogs::color(kBlue)};
        QTest::mouseClick(form->findChild<QWidget*>("LbColor1"), Qt::LeftButton);
        QTest::mouseClick(form->findChild<QWidget*>("LbColor2"), Qt::LeftButton);
        const int thinEdge = CountPixels(TestView(g).pict.image(), qRgb(0, 0, 255));
        QVERIFY(CountPixels(TestView(g).pict.image(), qRgb(255, 0, 0)) > 0);
        QVERIFY(thinEdge > 0);
        QTest::mouseClick(trim, Qt::LeftButton);
        QCOMPARE(TestView(g).settings.TextTrim, 1);
        QVERIFY(CountPixels(TestView(g).pict.image(), qRgb(0, 0, 255)) != thinEdge);
        QVERIFY(ChooseEntry(form->findChild<QComboBox*>("CmbPos2"), 2));
        // The board on screen shows the preview.
        QTest::qWait(50);
        QVERIFY(CountPixels(rig.w->pict()->grab().toImage(), qRgb(0, 0, 255)) > 0);

        // Close back to the puzzle editor, save, open again.
        const QList<QVariant> written = MessageSettings(TestView(g).settings);
        form->move(30, 40);
        QTest::mouseClick(form->findChild<QWidget*>("CbClose"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        QCOMPARE(g.messageEditor().windowPlace().left(), 30 * g.windowSizer().twipsPerPixelX());
        QCOMPARE(g.mode(), GameMode::Edit);
        QVERIFY(rig.formMake()->isVisible());
        QCOMPARE(MessageSettings(TestView(g).settings), written);
        const QString saved = rig.appDir() + "message.tsn";
        g.SaveFile(saved, true);
        QCOMPARE(boxes.shown.back().text, QStringLiteral("保存しました"));
        QVERIFY(ReadFile(saved).size() > 0);
        TestView(g).settings = PuzzleSettings();
        g.OpenDocument(saved);
        QCOMPARE(MessageSettings(TestView(g).settings), written);
        QCOMPARE(TestView(g).settings.MessageText, QStringLiteral("3時～5時\r\nおつかれさま"));

        // The editor shows it again as it was left, reached through the puzzle
        // editor of the File menu.
        rig.w->menu("mFileMenu")->findChild<QAction*>("mMake")->trigger();
        QCOMPARE(g.mode(), GameMode::Edit);
        QVERIFY(rig.openEditor());
        QVERIFY(form->isVisible());
        QCOMPARE(g.messageEditor().windowPlace().left(), 30 * g.windowSizer().twipsPerPixelX());
        // The place asked for is the frame's place, under a window manager
        // as without one.
        QTRY_COMPARE(form->outerRect().topLeft(), QPoint(30, 40));
        QCOMPARE(box->toPlainText(), QStringLiteral("3時～5時\nおつかれさま"));
        QCOMPARE(pattern->currentIndex(), 2);
        QVERIFY(trim->isChecked());
        QCOMPARE(form->findChild<QComboBox*>("CmbPos2")->currentIndex(), 2);
        QCOMPARE(MessageSettings(TestView(g).settings), written);

        // The main window's popup "戻る" only brings the message editor forward.
        rig.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.w.get()));
        rig.w->menu("pReturnMenu")->findChild<QAction*>("pReturn3")->trigger();
        QCOMPARE(g.mode(), GameMode::EditText);
        QTRY_COMPARE(QApplication::activeWindow(), form);
    }

    // A character the puzzle file cannot hold is marked as soon as it is
    // typed, and saving still refuses it.
    void anUnsaveableCharacterIsMarkedAndRefused() {
        EditorRig rig;
        QVERIFY(rig.start(QSize(64, 64)));
        QVERIFY(rig.openEditor());
        QPlainTextEdit* box = rig.box();
        QVERIFY(box->extraSelections().isEmpty());
        box->moveCursor(QTextCursor::End);
        Commit(box, QStringLiteral("☃"));
        QCOMPARE(box->extraSelections().size(), 1);
        QCOMPARE(box->extraSelections()[0].cursor.selectedText(), QStringLiteral("☃"));
        rig.g().TextMain("Close");
        rig.g().SaveFile(rig.appDir() + "snow.tsn", true);
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("セーブに失敗しました"));
        QVERIFY(!QFile::exists(rig.appDir() + "snow.tsn"));
    }

    // A character mended as it is typed is one step with its typing: undo
    // walks back through the whole text, as the author typed it.
    void undoWalksBackPastAMendedCharacter() {
        EditorRig rig;
        QVERIFY(rig.start(QSize(64, 64)));
        TestView(rig.g()).settings.MessageText.clear();
        QVERIFY(rig.openEditor());
        QPlainTextEdit* box = rig.box();
        box->setFocus();
        box->setPlainText(QString());
        for (const QString& typed : {QStringLiteral("あ"), QStringLiteral("〜"), QStringLiteral("い")})
            Commit(box, typed);
        QCOMPARE(box->toPlainText(), QStringLiteral("あ～い"));
        QCOMPARE(TestView(rig.g()).settings.MessageText, QStringLiteral("あ～い"));
        for (int step = 0; step < 10 && !box->toPlainText().isEmpty(); ++step)
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString());
        QCOMPARE(TestView(rig.g()).settings.MessageText, QString());
    }

    // A paste that would take the message past the most a puzzle file may
    // carry keeps what fits, with the caret after it, and one undo takes the
    // whole paste back. A key typed at the limit changes nothing and leaves
    // undo and redo working, and the message at the limit saves and opens
    // again.
    void editsStopAtTheLimit() {
        EditorRig rig;
        QVERIFY(rig.start(QSize(64, 64)));
        const QString before(kMaxMessageBytes - 5, QLatin1Char('a'));
        TestView(rig.g()).settings.MessageText = before;
        QVERIFY(rig.openEditor());
        QPlainTextEdit* box = rig.box();
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(QStringLiteral("あいう"));
        box->paste();
        QVERIFY(box->toPlainText() == before + "あい");
        QVERIFY(TestView(rig.g()).settings.MessageText == before + "あい");
        QCOMPARE(box->textCursor().position(), before.size() + 2);
        box->undo();
        QVERIFY(TestView(rig.g()).settings.MessageText == before);

        QGuiApplication::clipboard()->setText(QString(1000000, QLatin1Char('b')));
        box->paste();
        const QString full = before + "bbbbb";
        QVERIFY(TestView(rig.g()).settings.MessageText == full);
        QTest::keyClick(box, Qt::Key_C);
        QVERIFY(box->toPlainText() == full);
        QVERIFY(TestView(rig.g()).settings.MessageText == full);
        box->undo();
        QVERIFY(TestView(rig.g()).settings.MessageText == before);
        box->redo();
        QVERIFY(TestView(rig.g()).settings.MessageText == full);

        rig.g().TextMain("Close");
        const QString saved = rig.appDir() + "full.tsn";
        rig.g().SaveFile(saved, true);
        QCOMPARE(rig.boxes->shown.back().text, QStringLiteral("保存しました"));
        TestView(rig.g()).settings = PuzzleSettings();
        rig.g().OpenDocument(saved);
        QVERIFY(TestView(rig.g()).settings.MessageText == full);
    }
};

QTEST_MAIN(MessageEditorWindowTest)
#include "test_message_editor_window.moc"
