// Every caption of the three tool windows fits its control in the Japanese
// faces the game draws them in: the puzzle editor, the message editor and the
// puzzle menu, each built at 15 twips a pixel (96 dots an inch) and shown, so
// that the tab strip has laid out its tabs. A caption is measured without its
// "&", as the control shows it, against the room the style leaves for text
// inside the control.

#include "app/FormMenu.h"
#include "document/PuzzleMenu.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>

using namespace tess;

namespace {

// The caption as shown: "&&" is one "&", a single "&" marks the access key.
QString Shown(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size()) ++i;
        shown += caption.at(i);
    }
    return shown;
}

QString Where(const QWidget* control) {
    return control->window()->objectName() + QLatin1Char('.') + control->objectName();
}

// Each line of text against the width and height left for it, in the
// control's own font.
void CheckLines(const QWidget* control, const QString& text, QSize room, QStringList& misfits) {
    const QFontMetrics fm(control->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int width = fm.horizontalAdvance(line);
        if (width > room.width())
            misfits << QStringLiteral("%1 \"%2\": %3 px wide in %4")
                           .arg(Where(control), line)
                           .arg(width)
                           .arg(room.width());
    }
    const int height = fm.height() * int(lines.size());
    if (height > room.height())
        misfits << QStringLiteral("%1 \"%2\": %3 px high in %4")
                       .arg(Where(control), text)
                       .arg(height)
                       .arg(room.height());
}

void CheckLabel(const QLabel* label, QStringList& misfits) {
    if (label->text().isEmpty()) return;
    const int indent = label->indent() < 0 ? 0 : label->indent();
    const QRect room = label->contentsRect().adjusted(label->margin() + indent, label->margin(),
                                                      -label->margin() - indent, -label->margin());
    CheckLines(label, Shown(label->text()), room.size(), misfits);
}

void CheckButton(const QAbstractButton* button, QStringList& misfits) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = qobject_cast<const QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    CheckLines(button, Shown(button->text()), room.size(), misfits);
}

// The entries of a list the player picks from, in the list's closed field.
void CheckList(const QComboBox* list, QStringList& misfits) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    const QRect room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i)
        CheckLines(list, list->itemText(i), room.size(), misfits);
}

// Every tab within the strip, with room for its caption and the tab's own
// spacing.
void CheckTabs(const QTabBar* tabs, QStringList& misfits) {
    const int spacing = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        CheckLines(tabs, Shown(tabs->tabText(i)), QSize(tab.width() - spacing, tab.height()), misfits);
        if (tab.right() > tabs->width() - 1)
            misfits << QStringLiteral("%1 tab \"%2\" ends past the strip").arg(Where(tabs), tabs->tabText(i));
    }
}

QStringList Misfits(const QWidget& window) {
    QStringList misfits;
    for (const QLabel* label : window.findChildren<QLabel*>())
        CheckLabel(label, misfits);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!qobject_cast<const QTabBar*>(button->parentWidget())) CheckButton(button, misfits);
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        CheckList(list, misfits);
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        CheckTabs(tabs, misfits);
    return misfits;
}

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
    }

    // The status with the longest word of each line.
    void puzzleMenu() {
        FormMenu w(Ignore);
        w.create(15, 15);
        w.setListEntries({QStringLiteral("TSN")}, 0);
        PuzzleHeader widest;
        widest.px = 16;
        widest.py = 16;
        w.setStatus(MenuStatusText(widest));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(CaptionFitTest)
#include "test_caption_fit.moc"
