// Every caption of the three tool windows fits its control in the Japanese
// faces the game draws them in: the puzzle editor, the message editor and the
// puzzle menu, each built at 15 twips a pixel (96 dots an inch) and shown, so
// that the tab strip has laid out its tabs. A caption is measured without its
// "&", as the control shows it, against the room the style leaves for text
// inside the control.

#include "app/FormMenu.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"
#include "editor/MenuNames.h"
#include "editor/PuzzleMenu.h"
#include "tests/app/CaptionFit.h"

#include <QFontInfo>
#include <QTest>

using namespace tess;
using namespace tess::test;

namespace {

void Ignore(const QString&) {}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT
  private slots:
    // As the game does at start.
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)).family(),
                 QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"), 9)).family(), QStringLiteral("IPAGothic"));
    }

    void puzzleEditor() {
        FormMake w(Ignore);
        w.create(15, 15);
        // The widest numbers the grid shows.
        w.setText(QStringLiteral("LbPx"), QStringLiteral("16"));
        w.setText(QStringLiteral("LbPy"), QStringLiteral("16"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }

    void messageEditor() {
        FormText w(Ignore, QSize(15, 15));
        w.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
        // The Japanese entries fit as tabled: no list grows into its label.
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("CmbPos1"))->geometry(), QRect(72, 48, 57, 20));
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("LbPos1"))->geometry(), QRect(8, 50, 65, 17));
        QCOMPARE(w.findChild<QWidget*>(QStringLiteral("CmbPattern"))->geometry(), QRect(56, 96, 73, 20));
    }

    // The status with the longest word of each line.
    void puzzleMenu() {
        FormMenu w(Ignore);
        w.create(15, 15);
        w.setListEntries({QStringLiteral("TSN")}, 0);
        PuzzleHeader widest;
        widest.px = 16;
        widest.py = 16;
        w.setText(form_menu::LbStatus, MenuStatusText(widest));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(CaptionFitTest)
#include "test_caption_fit.moc"
