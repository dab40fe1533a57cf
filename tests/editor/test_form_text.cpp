// The message editor's window on its own: its controls, their places and
// captions, the commands they send and the resize rule.

#include "document/PuzzleFormat.h"
#include "editor/FormText.h"
#include "tests/support/ControlDriving.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

// Sized first, as the message editor does, so that the place keeps the whole
// of it on the screen.
void SetOuterRect(FormText& w, const QRect& outer) {
    // Setting the size before the place lets moveTo weigh the place against the final size;
    // aPlaceOffTheScreenIsBroughtOnIt relies on this order.
    w.resizeTo(outer.size());
    w.moveTo(outer.topLeft());
}

// A window at 15 twips a pixel that records the commands it sends.
struct Window {
    // Each command the window sends is appended here in order, so a test can compare the whole
    // sequence and can also see that the setters send nothing.
    QStringList sent;
    // QSize(15, 15) gives 15 twips a pixel each way, which is why Twips divides every figure by
    // 15.
    FormText w{[this](const QString& c) { sent << c; }, QSize(15, 15)};

    // Looks a control up by object name and ends the run with qFatal instead of returning null, so
    // later dereferences never meet a missing control; T defaults to QWidget for checks that need
    // only geometry.
    template <typename T = QWidget> T* child(const QString& name) {
        T* found = w.findChild<T*>(name);
        if (!found) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // The text box and the frame that holds the column of other controls.
    QPlainTextEdit* box() { return child<QPlainTextEdit>("TxText"); }
    QWidget* frame() { return child("FrText"); }
};

// Integer division at 15 twips a pixel, e.g. Twips(120, 750, 975, 255) gives QRect(8, 50, 65, 17).
QRect Twips(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// A string of length copies of c, used to bring a message to a chosen length near
// kMaxMessageBytes.
QString Run(qsizetype length, char c = 'a') {
    return QString(length, QLatin1Char(c));
}

} // namespace

// Each test builds its own Window, so only the clipboard and the font substitution are shared
// between tests.
class FormTextTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Qt's font substitution maps the first family to IPAPGothic, so wherever the controls ask
        // for it a face installed on the test machine is used.
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    }

    void windowCaptionAndButtons() {
        Window t;
        QCOMPARE(t.w.objectName(), QStringLiteral("FormText"));
        QCOMPARE(t.w.windowTitle(), QStringLiteral("メッセージ編集"));
        const Qt::WindowFlags f = t.w.windowFlags();
        // No maximize button, but close and minimize are kept.
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(f & Qt::WindowMinimizeButtonHint);
        // The smallest size includes the window frame; theResizeRule checks the same 320 by 256
        // against frameGeometry.
        QCOMPARE(t.w.smallestOuterSize(), QSize(320, 256));
    }

    // Each row gives a control's object name, its caption, its place in twips inside the frame
    // and, for lists, the entries in order; lists and colour swatches show no caption, so theirs
    // is empty.
    void controlsAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("CbFont") << "CbFont"
                                << "フォント(&F)" << Twips(120, 120, 1815, 495) << QStringList();
        QTest::newRow("LbPos1") << "LbPos1"
                                << "横位置(&A):" << Twips(120, 750, 975, 255) << QStringList();
        QTest::newRow("CmbPos1") << "CmbPos1"
                                 << "" << Twips(1080, 720, 855, 300) << QStringList{"左", "中", "右"};
        QTest::newRow("LbPos2") << "LbPos2"
                                << "縦位置(&P):" << Twips(120, 1110, 975, 255) << QStringList();
        QTest::newRow("CmbPos2") << "CmbPos2"
                                 << "" << Twips(1080, 1080, 855, 300) << QStringList{"上", "中", "下"};
        QTest::newRow("LbPattern") << "LbPattern"
                                   << "表示(&V):" << Twips(120, 1470, 735, 255) << QStringList();
        QTest::newRow("CmbPattern") << "CmbPattern"
                                    << "" << Twips(840, 1440, 1095, 300)
                                    << QStringList{"標準", "影つき", "ふちどり", "立体"};
        QTest::newRow("CkTrim") << "CkTrim"
                                << "ふちどりを太く(&T)" << Twips(120, 1800, 1695, 255) << QStringList();
        QTest::newRow("LbColor1Title") << "LbColor1Title"
                                       << "色(1):" << Twips(120, 2190, 615, 255) << QStringList();
        QTest::newRow("LbColor1") << "LbColor1"
                                  << "" << Twips(840, 2160, 1095, 255) << QStringList();
        QTest::newRow("LbColor2Title") << "LbColor2Title"
                                       << "色(2):" << Twips(120, 2550, 615, 255) << QStringList();
        QTest::newRow("LbColor2") << "LbColor2"
                                  << "" << Twips(840, 2520, 1095, 255) << QStringList();
        QTest::newRow("CbClose") << "CbClose"
                                 << "閉じる(&C)" << Twips(120, 2880, 1815, 495) << QStringList();
    }
    void controlsAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QFETCH(QStringList, entries);
        Window t;
        QWidget* c = t.child(name);
        // Every control is a child of the frame, so each place is relative to the frame, not to
        // the window.
        QCOMPARE(c->parentWidget(), t.frame());
        QCOMPARE(c->geometry(), place);
        if (auto* b = qobject_cast<QAbstractButton*>(c)) QCOMPARE(b->text(), caption);
        if (auto* l = qobject_cast<QLabel*>(c)) {
            QCOMPARE(l->text(), caption);
            // A label with an access key hands the focus to its list.
            if (caption.contains(u'&'))
                QCOMPARE(l->buddy(), t.child(name == "LbPos1"   ? "CmbPos1"
                                             : name == "LbPos2" ? "CmbPos2"
                                                                : "CmbPattern"));
        }
        if (auto* list = qobject_cast<QComboBox*>(c)) {
            // Not editable, so a list holds only its fixed entries.
            QCOMPARE(list->isEditable(), false);
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            QCOMPARE(shown, entries);
        }
    }

    void theResizeRule() {
        Window t;
        t.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.w));
        // The frame is 2055 by 3375 twips, which is 137 by 225 pixels; laidOut checks that it
        // stays at that size against the right edge while the text box fills all the rest.
        QCOMPARE(t.frame()->size(), Twips(0, 0, 2055, 3375).size());
        // Outer minus inner size is the decoration the window system adds, measured once the
        // window is exposed.
        const QSize frame = t.w.frameGeometry().size() - t.w.size();
        const auto outer = [&] { return t.w.frameGeometry().size(); };
        const auto laidOut = [&] {
            QCOMPARE(t.frame()->geometry(), QRect(t.w.width() - 137, 0, 137, 225));
            QCOMPARE(t.box()->geometry(), QRect(0, 0, t.w.width() - 137, t.w.height()));
        };

        // A size above the smallest is kept as asked.
        t.w.resize(700, 500);
        QCOMPARE(t.w.size(), QSize(700, 500));
        laidOut();

        // Below the smallest outer size in either direction springs back.
        t.w.resize(QSize(100, 600) - frame);
        // The outer width of 100 springs back to 320 while the height of 600, already large
        // enough, is kept; the next resize shows the same for the height alone.
        QCOMPARE(outer(), QSize(320, 600));
        laidOut();
        t.w.resize(QSize(900, 40) - frame);
        QCOMPARE(outer(), QSize(900, 256));
        laidOut();

        // The text box grows with the window; the column keeps its size.
        SetOuterRect(t.w, QRect(40, 50, 700, 500));
        // outerRect includes the decoration, so the place handed to SetOuterRect comes back
        // unchanged.
        QCOMPARE(t.w.outerRect(), QRect(40, 50, 700, 500));
        laidOut();
        // 700 outer less the decoration's width less the 137-pixel column.
        QCOMPARE(t.box()->width(), 700 - frame.width() - 137);
        SetOuterRect(t.w, QRect(40, 50, 200, 100));
        // Both 200 and 100 are below the smallest size, so both spring back.
        QCOMPARE(t.w.outerRect().size(), QSize(320, 256));
        laidOut();
    }

    // A place partly off the screen is brought onto it, title bar and all,
    // shown or hidden.
    void aPlaceOffTheScreenIsBroughtOnIt() {
        Window t;
        const QRect screen = t.w.screen()->availableGeometry();
        // Starts 50 pixels left of and 16 above the available area; the place is pulled to the
        // area's top left with the size kept.
        SetOuterRect(t.w, QRect(screen.left() - 50, screen.top() - 16, 400, 300));
        QCOMPARE(t.w.outerRect(), QRect(screen.topLeft(), QSize(400, 300)));
        t.w.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&t.w));
        QCOMPARE(t.w.frameGeometry(), QRect(screen.topLeft(), QSize(400, 300)));
        SetOuterRect(t.w, QRect(screen.right() - 100, screen.bottom() - 100, 400, 300));
        // The far corner lands past the bottom right, so the window moves back until its last
        // pixel sits on screen.bottomRight(); QRect's right is left plus width minus one, hence
        // 399 and 299.
        QCOMPARE(t.w.frameGeometry(), QRect(screen.bottomRight() - QPoint(399, 299), QSize(400, 300)));
    }

    void controlsSendTheirCommands() {
        Window t;
        t.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.w));
        // Showing the window sends no command.
        QVERIFY(t.sent.isEmpty());

        QTest::mouseClick(t.child("CbFont"), Qt::LeftButton);
        QVERIFY(ChooseEntry(t.child<QComboBox>("CmbPos1"), 2));
        QVERIFY(ChooseEntry(t.child<QComboBox>("CmbPos2"), 2));
        QVERIFY(ChooseEntry(t.child<QComboBox>("CmbPattern"), 2));
        QTest::mouseClick(t.child("CkTrim"), Qt::LeftButton);
        QTest::mouseClick(t.child("LbColor1"), Qt::LeftButton);
        QTest::mouseClick(t.child("LbColor2"), Qt::LeftButton);
        QTest::mouseClick(t.child("CbClose"), Qt::LeftButton);
        // One click or choice per control gives one command each, in the order of the actions;
        // CbClose sends Make.
        QCOMPARE(t.sent, (QStringList{"Font", "Pos1", "Pos2", "Pattern", "Trim", "C1", "C2", "Make"}));
        // The click also checked CkTrim, and ChooseEntry left CmbPos1 at entry 2.
        QCOMPARE(t.w.isChecked("CkTrim"), true);
        QCOMPARE(t.w.selectedListEntry("CmbPos1"), 2);

        // A disabled swatch sends nothing.
        t.sent.clear();
        t.w.setEnabled("LbColor2", false);
        QTest::mouseClick(t.child("LbColor2"), Qt::LeftButton);
        QVERIFY(t.sent.isEmpty());

        // Every change of the text, typed or set.
        t.box()->setFocus();
        QTest::keyClicks(t.box(), "ab");
        QTest::keyClick(t.box(), Qt::Key_Return);
        // Two keys and Return each change the text, so three commands.
        QCOMPARE(t.sent, (QStringList{"Text", "Text", "Text"}));
        QCOMPARE(t.w.text(), QStringLiteral("ab\n"));
    }

    void escapeAndTheTitleBarCloseSendMake() {
        Window t;
        t.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.w));
        // Escape reaches the window only once it is active, hence the wait.
        t.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        QTest::keyClick(t.box(), Qt::Key_Escape);
        QCOMPARE(t.sent, QStringList{"Make"});
        // The command closes the window itself; a close nobody answered
        // leaves it open.
        t.w.close();
        QCOMPARE(t.sent, (QStringList{"Make", "Make"}));
        QVERIFY(t.w.isVisible());
        t.w.closeWindow();
        QVERIFY(!t.w.isVisible());
    }

    void portControlsReadBackWhatWasSet() {
        Window t;
        t.w.selectListEntry("CmbPattern", 3);
        QCOMPARE(t.w.selectedListEntry("CmbPattern"), 3);
        // An index of -1 selects no entry and reads back as -1.
        t.w.selectListEntry("CmbPos1", -1);
        QCOMPARE(t.w.selectedListEntry("CmbPos1"), -1);
        t.w.setChecked("CkTrim", true);
        QVERIFY(t.w.isChecked("CkTrim"));
        t.w.setEnabled("LbColor2Title", false);
        QVERIFY(!t.child("LbColor2Title")->isEnabled());
        t.w.setColor("LbColor1", 0x0080FF);
        // The value's low byte comes out as red and its high byte as blue, as the comparison
        // shows.
        QCOMPARE(t.child("LbColor1")->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x00));
        // What the commands set comes back as no command, but for the check box.
        QCOMPARE(t.sent, QStringList{"Trim"});
    }

    // Putting one character right keeps the caret and the undo history.
    void setTextInPlace() {
        Window t;
        // The second text differs from the first only in the character at index 2, so the caret at
        // 3, just after it, stays where it was.
        t.w.setText("3時〜5時\nまで");
        QTextCursor caret = t.box()->textCursor();
        caret.setPosition(3);
        t.box()->setTextCursor(caret);
        t.w.setText("3時～5時\nまで");
        QCOMPARE(t.w.text(), QStringLiteral("3時～5時\nまで"));
        QCOMPARE(t.box()->textCursor().position(), 3);
        // Undo is still available, so the change went into the box's document as an edit rather
        // than a reset.
        QVERIFY(t.box()->document()->isUndoAvailable());
        // A wholly different text is taken just as well.
        t.w.setText("別の文");
        QCOMPARE(t.w.text(), QStringLiteral("別の文"));
    }

    // The message editor's correction of an edit goes with the edit: the
    // caret ends after what the edit kept, and one undo takes both back.
    void amendTextPutsTheLastEditRight_data() {
        // Traced for cut back: caret at 1 in a\nz, typing bcd gives abcd\nz; the amendment ab\nz
        // keeps only b of the edit, so the caret ends at 2 and one undo gives a\nz back.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amended");
        QTest::addColumn<int>("caret");
        QTest::newRow("mended") << "a"
                                << "〜b"
                                << "a～b" << 3;
        QTest::newRow("cut back") << "a\nz"
                                  << "bcd"
                                  << "ab\nz" << 2;
        QTest::newRow("mended and cut back") << ""
                                             << "〜〜〜"
                                             << "～" << 1;
    }
    void amendTextPutsTheLastEditRight() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, amended);
        QFETCH(int, caret);
        Window t;
        t.w.setText(before);
        QTextCursor c = t.box()->textCursor();
        // The caret goes to 1, or to the end of a shorter text, so 0 for the empty one.
        c.setPosition(1 < before.size() ? 1 : int(before.size()));
        t.box()->setTextCursor(c);
        t.box()->insertPlainText(typed);
        t.w.amendText(amended);
        QCOMPARE(t.w.text(), amended);
        QCOMPARE(t.box()->textCursor().position(), caret);
        t.box()->undo();
        QCOMPARE(t.w.text(), before);
    }

    // A paste or a drop brings no more characters than a message can hold in
    // bytes, and no half of a pair of surrogates.
    void aPasteBringsNoMoreThanAMessageHolds_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        const qsizetype n = kMaxMessageBytes;
        // Of n places, fits leaves 5 for bcdef; cut leaves 3, so only bcd goes in; with one place
        // left the pair of surrogates is dropped whole; over a selection the 10 selected
        // characters are replaced, leaving room for n.
        QTest::newRow("fits") << Run(n - 5) << false << "bcdef" << Run(n - 5) + "bcdef";
        QTest::newRow("cut") << Run(n - 3) << false << "bcdef" << Run(n - 3) + "bcd";
        QTest::newRow("pair of surrogates") << Run(n - 1) << false << "😀" << Run(n - 1);
        QTest::newRow("over a selection") << Run(10) << true << Run(n + 100, 'b') << Run(n, 'b');
    }
    void aPasteBringsNoMoreThanAMessageHolds() {
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        Window t;
        t.w.setText(before);
        t.box()->moveCursor(QTextCursor::End);
        if (selectAll) t.box()->selectAll();
        QGuiApplication::clipboard()->setText(clipboard);
        t.box()->paste();
        // Sizes are compared first so a failure reports two lengths instead of printing thousands
        // of characters.
        QCOMPARE(t.w.text().size(), after.size());
        QVERIFY(t.w.text() == after);
    }

    // A run of characters with nowhere to break it, longer than any line,
    // breaks every line anywhere: Qt would search the run again for each line
    // it fills. Any other text wraps at word boundaries, as ever.
    void wrapping_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("mode");
        QTest::newRow("words") << QStringList{"Congratulations! パズル完成です"}
                               << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTest::newRow("a long Japanese line")
            << QStringList{QString(5000, QChar(u'あ'))} << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The 5000 a's have nowhere to break and outrun any line, so the box wraps anywhere.
        QTest::newRow("a long run") << QStringList{"ok\n" + Run(5000)} << int(QTextOption::WrapAnywhere);
        QTest::newRow("the long run gone")
            << QStringList{Run(5000), "abc def"} << int(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    void wrapping() {
        QFETCH(QStringList, texts);
        QFETCH(int, mode);
        Window t;
        for (const QString& text : texts)
            t.w.setText(text);
        QCOMPARE(int(t.box()->wordWrapMode()), mode);
    }

    void unsaveableCharactersAreMarked() {
        Window t;
        t.w.setText("雪☃と😀");
        // Ranges are start and length in UTF-16 units: the snowman at 1 is one unit and the emoji
        // at 3 is a pair of surrogates, two units.
        t.w.markUnsaveable({{1, 1}, {3, 2}});
        const QList<QTextEdit::ExtraSelection> marks = t.box()->extraSelections();
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks[0].cursor.selectedText(), QStringLiteral("☃"));
        QCOMPARE(marks[1].cursor.selectedText(), QStringLiteral("😀"));
        QVERIFY(!t.box()->toolTip().isEmpty());
        // An empty list clears both the marks and the tooltip.
        t.w.markUnsaveable({});
        QVERIFY(t.box()->extraSelections().isEmpty());
        QVERIFY(t.box()->toolTip().isEmpty());
    }

    // Neighbours share a mark, and a text full of them shows the first
    // thousand marks.
    void unsaveableNeighboursShareAMark() {
        Window t;
        // The text runs ☃☃a😀 at indices 0 to 4, then ☃a pairs from 5, so each later snowman sits
        // at 5 plus twice its number.
        t.w.setText("☃☃a😀" + QString(3000, QChar(u'☃')).replace(u'☃', QStringLiteral("☃a")));
        QList<QPair<int, int>> ranges{{0, 1}, {1, 1}, {3, 2}};
        for (int i = 0; i < 3000; ++i)
            ranges.append({5 + 2 * i, 1});
        // Ranges 0 and 1 touch and make one mark, 3 to 4 and 5 touch and make another, and 7
        // starts the third; of the 3001 marks that would result only the first 1000 are shown.
        t.w.markUnsaveable(ranges);
        const QList<QTextEdit::ExtraSelection> marks = t.box()->extraSelections();
        QCOMPARE(marks.size(), 1000);
        QCOMPARE(marks[0].cursor.selectedText(), QStringLiteral("☃☃"));
        QCOMPARE(marks[1].cursor.selectedText(), QStringLiteral("😀☃"));
        QCOMPARE(marks[2].cursor.selectionStart(), 7);
    }
};

QTEST_MAIN(FormTextTest)
#include "test_form_text.moc"
