/*
 * The puzzle menu's commands, each reached through the host's menu dispatcher. Init forgets the
 * choice and places the window left of the main window; Open fills the list from the TSN folder,
 * builds the window quietly, then asks for the summary; List reads the chosen file's header and
 * shows its status lines. Sansyo opens a file picked in a dialog, Run loads the chosen puzzle in
 * play mode, and Close remembers where the window was for the next Open.
 */
#include "editor/PuzzleMenu.h"

#include "base/RegularFile.h"
#include "editor/MenuNames.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

namespace tess {

namespace {

// The menu window's width, which places it left of the main window at first.
constexpr int kMenuWidth = 3900;

} // namespace

// The words line up in the status's fixed-pitch font: the gaps in the
// Japanese are full-width spaces.
QString MenuStatusText(const PuzzleHeader& h) {
    const QString crLf = QStringLiteral("\r\n");
    const auto shown = [](const char* text) { return QCoreApplication::translate("tess::PuzzleMenu", text); };
    // Each flag line picks its label by one bit of the header's flags and translates it then;
    // QT_TRANSLATE_NOOP only marks the text for translation.
    const auto flag = [&h, &shown](int bit, const char* on, const char* off) {
        return shown(h.flags & bit ? on : off);
    };
    // The grid counts go through int so that arg formats them as integers.
    return shown(QT_TRANSLATE_NOOP("tess::PuzzleMenu", "ピース　　:%1 x %2")).arg(int(h.px)).arg(int(h.py)) +
           crLf + shown(QT_TRANSLATE_NOOP("tess::PuzzleMenu", "完成図表示:")) +
           flag(FlagViewAllowed, QT_TRANSLATE_NOOP("tess::PuzzleMenu", "あり"),
                QT_TRANSLATE_NOOP("tess::PuzzleMenu", "なし")) +
           crLf + shown(QT_TRANSLATE_NOOP("tess::PuzzleMenu", "パネル結合:")) +
           flag(FlagJoint, QT_TRANSLATE_NOOP("tess::PuzzleMenu", "する"),
                QT_TRANSLATE_NOOP("tess::PuzzleMenu", "しない")) +
           crLf + shown(QT_TRANSLATE_NOOP("tess::PuzzleMenu", "メッセージ:")) +
           flag(FlagTextFlg, QT_TRANSLATE_NOOP("tess::PuzzleMenu", "あり"),
                QT_TRANSLATE_NOOP("tess::PuzzleMenu", "なし")) +
           crLf + shown(QT_TRANSLATE_NOOP("tess::PuzzleMenu", "編集　　　:")) +
           flag(FlagEditAllowed, QT_TRANSLATE_NOOP("tess::PuzzleMenu", "可"),
                QT_TRANSLATE_NOOP("tess::PuzzleMenu", "不可"));
}

std::optional<PuzzleHeader> ReadPuzzleHeader(const QString& path) {
    QFile f;
    if (!OpenRegularFile(f, path)) return std::nullopt;
    const QByteArray record = f.read(kRecordSize);
    // A file shorter than one header record counts as unreadable, so the menu shows an empty
    // summary for it.
    if (record.size() != kRecordSize) return std::nullopt;
    return DecodeHeader(record.constData());
}

PuzzleMenu::PuzzleMenu(PuzzleMenuHost& host)
    : ToolWindowController(host, WhenMinimized::TakeTop), host_(host) {}

void PuzzleMenu::send(const QString& c) {
    host_.menuMain(c);
}

void PuzzleMenu::command(const QString& c) {
    if (c == menu_cmd::Init) {
        chosenFile_.clear();
        const QPoint main = host_.savedMainWindowPlace();
        // With the main window's kept left edge at 5000 twips the menu starts at 1100; at 2000 it
        // is clamped to 0 rather than placed beyond the screen's left edge.
        setPlace(QPoint(std::max(0, main.x() - kMenuWidth), main.y()));
    } else if (c == menu_cmd::Open) {
        open();
    } else if (c == menu_cmd::List) {
        list();
    } else if (c == menu_cmd::Sansyo) {
        // A cancelled dialog leaves the menu open and unchanged; a confirmed one has its file name
        // copied before the menu closes and the document opens.
        if (host_.showCommonDialog(DialogKind::Tsn)) {
            const QString chosen = host_.dialogAnswer().fileName;
            send(menu_cmd::Close);
            host_.openDocument(chosen);
        }
    } else if (c == menu_cmd::Run) {
        host_.setMode(GameMode::Play);
        send(menu_cmd::Close);
        host_.loadPuzzleFile(chosenFile_);
    } else if (c == menu_cmd::Close) {
        close();
    }
}

// The list tells of every change of its selection, also while it is filled;
// the summary is asked for once it is.
void PuzzleMenu::open() {
    chosenFile_ =
        FillFileList(list_, host_.appDir(), QStringLiteral("TSN"), QStringLiteral("tsn"), chosenFile_, false);
    {
        // While the window is built and filled, the list's selection events are turned away by the
        // busy guard.
        const BusyGuard busy = quiet();
        window().create(host_.twipsPerPixelX(), host_.twipsPerPixelY());
        moveToPlace();
        window().setListEntries(list_.texts(), list_.selected);
        // With no puzzle listed, Run stays disabled.
        if (list_.entries.isEmpty()) window().setEnabled(form_menu::CbRun, false);
    }
    // Sent once the guard has ended, so that the dispatcher takes it and the summary matches the
    // selection.
    send(menu_cmd::List);
    window().showWindow();
}

void PuzzleMenu::list() {
    list_.selected = window().selectedListEntry();
    chosenFile_ = PickListedFile(list_, host_.appDir(), QStringLiteral("TSN"), QString(), nullptr);
    const std::optional<PuzzleHeader> header =
        chosenFile_.isEmpty() ? std::nullopt : ReadPuzzleHeader(chosenFile_);
    window().setText(form_menu::LbStatus, header ? MenuStatusText(*header) : QString());
}

void PuzzleMenu::close() {
    // The menu was built with TakeTop, so closing it minimised keeps the top it had at that
    // moment.
    closeAndRemember();
}

} // namespace tess
