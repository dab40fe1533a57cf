// The game in English, as a player whose locale is not Japanese sees it, with
// the English catalogue installed as start-up installs it: every caption of
// the tool windows fits its control in the faces the game draws them in, no
// two access keys of one menu or window are alike, the help file in English
// names every menu item as the menus show it, and the messages and the
// puzzle menu's status speak English.

#include "app/FormMenu.h"
#include "app/Language.h"
#include "app/Messages.h"
#include "base/MessageKeys.h"
#include "editor/FormMake.h"
#include "editor/FormText.h"
#include "editor/MenuNames.h"
#include "editor/PuzzleMenu.h"
#include "tests/app/CaptionFit.h"
#include "tests/app/MenuBarTable.h"
#include "tests/support/MainWindowRig.h"

#include <QFontInfo>
#include <QMenuBar>
#include <QStringDecoder>
#include <QTabWidget>

using namespace tess;
using namespace tess::test;

namespace {

void Ignore(const QString&) {}

// A caption with an access key, and where it shows.
struct Keyed {
    QString where;
    QString caption;
};

// Every pair of captions of one menu or window whose access keys are alike.
QStringList Collisions(const QList<Keyed>& captions) {
    QHash<QString, QString> first;
    QStringList collisions;
    for (const Keyed& k : captions) {
        const QString key = QKeySequence::mnemonic(k.caption).toString();
        if (key.isEmpty()) continue;
        if (first.contains(key))
            collisions
                << QStringLiteral("%1 \"%2\" and \"%3\" share %4").arg(k.where, first[key], k.caption, key);
        else
            first.insert(key, k.caption);
    }
    return collisions;
}

// The captions that carry access keys among the children of parent: labels
// that move to a buddy and buttons.
QList<Keyed> KeyedCaptions(const QWidget* parent) {
    QList<Keyed> keyed;
    for (const QLabel* label : parent->findChildren<QLabel*>())
        if (label->buddy()) keyed << Keyed{Where(label), label->text()};
    for (const QAbstractButton* button : parent->findChildren<QAbstractButton*>())
        if (!qobject_cast<const QTabBar*>(button->parentWidget()))
            keyed << Keyed{Where(button), button->text()};
    return keyed;
}

QString ReadUtf8(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8(file.readAll());
}

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT
    std::unique_ptr<InterfaceLanguage> english_;

  private slots:
    // As the game does at start in an English locale.
    void initTestCase() {
        english_ = std::make_unique<InterfaceLanguage>(Language::English);
        QCOMPARE(QCoreApplication::translate("tess::MenuRules", "ファイル(&F)"), QStringLiteral("&File"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9)).family(),
                 QStringLiteral("IPAPGothic"));
    }

    // The menus and popups read as the table of menus has them in English.
    void menuBarReadsInEnglish() {
        MainWindowRig rig;
        QStringList titles;
        for (const QAction* a : rig.w->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles, TabledMenuBar(true));
        for (const TabledMenu& menu : TabledMenus()) {
            QCOMPARE(rig.w->menu(menu.title.name)->title(), menu.title.english);
            for (const TabledRow& row : menu.items) {
                if (row.caption == QStringLiteral("-")) continue;
                QVERIFY2(rig.item(row.name), qPrintable(row.name));
                QCOMPARE(rig.item(row.name)->text(), row.english);
                QCOMPARE(rig.item(row.name)->shortcut(), QKeySequence(row.key));
            }
        }
    }

    // The menu bar's titles among themselves, and each menu's items.
    void menuAccessKeysDiffer() {
        MainWindowRig rig;
        QList<Keyed> titles;
        for (const QAction* a : rig.w->menuBar()->actions())
            titles << Keyed{QStringLiteral("menu bar"), a->text()};
        QStringList collisions = Collisions(titles);
        for (const MenuTable& table : MenuLayout()) {
            QList<Keyed> items;
            for (const QAction* a : rig.w->menu(table.name)->actions())
                if (!a->isSeparator()) items << Keyed{table.name, a->text()};
            collisions << Collisions(items);
            if (table.popup) continue;
            // A menu of the menu bar has an access key on every item.
            for (const Keyed& k : items)
                if (QKeySequence::mnemonic(k.caption).isEmpty())
                    collisions << k.caption + " has no access key";
        }
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions.join(QLatin1Char('\n'))));
    }

    // The tab strip and the close button show over each of the four frames.
    void puzzleEditor() {
        FormMake w(Ignore);
        w.create(15, 15);
        w.setText(QStringLiteral("LbPx"), QStringLiteral("16"));
        w.setText(QStringLiteral("LbPy"), QStringLiteral("16"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Editor"));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));

        const QTabBar* tabs = w.findChild<QTabBar*>();
        QVERIFY(tabs);
        QStringList collisions;
        for (int frame = 0; frame < 4; ++frame) {
            QList<Keyed> keyed;
            for (int i = 0; i < tabs->count(); ++i)
                keyed << Keyed{Where(tabs), tabs->tabText(i)};
            const auto* run = w.findChild<QAbstractButton*>(QStringLiteral("CbRun"));
            keyed << Keyed{Where(run), run->text()};
            keyed << KeyedCaptions(w.findChild<QWidget*>(QStringLiteral("Frames(%1)").arg(frame)));
            collisions << Collisions(keyed);
        }
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions.join(QLatin1Char('\n'))));
    }

    void messageEditor() {
        FormText w(Ignore, QSize(15, 15));
        w.showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Message Editor"));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
        const QStringList collisions = Collisions(KeyedCaptions(&w));
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions.join(QLatin1Char('\n'))));
    }

    // The status with the longest word of each line, of either setting.
    void puzzleMenu_data() {
        QTest::addColumn<int>("flags");
        QTest::newRow("all off") << 0;
        QTest::newRow("all on") << (FlagViewAllowed | FlagJoint | FlagTextFlg | FlagEditAllowed);
    }
    void puzzleMenu() {
        QFETCH(int, flags);
        FormMenu w(Ignore);
        w.create(15, 15);
        w.setListEntries({QStringLiteral("TSN")}, 0);
        PuzzleHeader widest;
        widest.px = 16;
        widest.py = 16;
        widest.flags = std::uint8_t(flags);
        w.setText(form_menu::LbStatus, MenuStatusText(widest));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Puzzle Menu"));
        const QStringList misfits = Misfits(w);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
        const QStringList collisions = Collisions(KeyedCaptions(&w));
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions.join(QLatin1Char('\n'))));
    }

    void statusAndMessagesInEnglish() {
        PuzzleHeader h;
        h.px = 4;
        h.py = 6;
        h.flags = FlagJoint | FlagTextFlg | FlagEditAllowed;
        QCOMPARE(MenuStatusText(h), QStringLiteral("Panels  : 4 x 6\r\nPreview : No\r\nJoining : On\r\n"
                                                   "Message : Yes\r\nEditing : Allowed"));
        QCOMPARE(LookUpMessage(msg::Save, PuzzleSettings{}),
                 (MessageText{QStringLiteral("Saved."), StyleOk}));
        QCOMPARE(LookUpMessage(msg::Replay, PuzzleSettings{}).style, int(StyleYesNo));
        QVERIFY(LookUpMessage(msg::About, PuzzleSettings{}).text.contains(QStringLiteral("Version ")));
    }

    // The English help ships beside the Japanese one and is the one the help
    // command opens.
    void helpFileCoversEveryMenu() {
        QCOMPARE(HelpFileName(), QStringLiteral("Help_en.txt"));
        const QString dir = qEnvironmentVariable("TESS_PROGRAM_DIR");
        QVERIFY(!dir.isEmpty());
        const QString text = ReadUtf8(dir + QLatin1Char('/') + HelpFileName());
        QVERIFY(!text.isEmpty());
        for (const MenuTable& menu : MenuLayout())
            for (const MenuRow& item : menu.items) {
                if (item.caption == QStringLiteral("-")) continue;
                const QString caption = Shown(ShownCaption(item.caption));
                QVERIFY2(text.contains(caption), qPrintable(caption));
            }
        for (const char* folder : {"TSN/", "Back/", "Bgm1/", "Bgm2/", "Wave/", "Dat/"})
            QVERIFY2(text.contains(QString::fromLatin1(folder)), folder);
    }
};

QTEST_MAIN(EnglishTest)
#include "test_english.moc"
