/*
 * Runs the puzzle menu: command strings from the menu window arrive in command and are dispatched
 * by name. Open fills the window with the TSN folder's puzzles. List shows the chosen file's
 * header as a five-line summary. Run and Sansyo hand a file to the game, and Close records the
 * window's place in twips. MenuFile, MenuLeft and MenuTop persist between openings, and every
 * window call goes through a slot that can build the window on first use.
 */
#include "document/PuzzleMenu.h"

#include "document/MenuNames.h"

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
    // Lines are joined with CR LF.
    const QString crLf = QStringLiteral("\r\n");
    const auto shown = [](const char* text) { return QCoreApplication::translate("tess::PuzzleMenu", text); };
    // Chooses the on or off wording by testing a single bit of the flag byte.
    const auto flag = [&h, &shown](int bit, const char* on, const char* off) {
        return shown(h.flags & bit ? on : off);
    };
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

// Reads the first record and nothing more; a file that will not open, or is shorter than 16 bytes,
// gives none. The values are not checked.
std::optional<PuzzleHeader> ReadPuzzleHeader(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray record = f.read(kRecordSize);
    if (record.size() != kRecordSize) return std::nullopt;
    return DecodeHeader(record.constData());
}

PuzzleMenu::PuzzleMenu(PuzzleMenuHost& host) : host_(host) {}

void PuzzleMenu::setWindow(MenuWindowPort* window) {
    window_.set(window);
}

void PuzzleMenu::setWindowMaker(std::function<MenuWindowPort*()> make) {
    window_.setMaker(std::move(make));
}

void PuzzleMenu::send(const QString& c) {
    host_.menuMain(c);
}

void PuzzleMenu::command(const QString& c) {
    // Init forgets the chosen file and places the menu kMenuWidth twips left of the saved main
    // window, clamped at 0, at the same top.
    if (c == menu_cmd::Init) {
        MenuFile.clear();
        const QPoint main = host_.savedMainWindowPlace();
        MenuLeft = std::max(0, main.x() - kMenuWidth);
        MenuTop = main.y();
    } else if (c == menu_cmd::Open) {
        open();
    } else if (c == menu_cmd::List) {
        list();
    } else if (c == menu_cmd::Sansyo) {
        // Acts only when the dialog is accepted; the menu closes before the chosen document opens.
        if (host_.showCommonDialog(DialogKind::Tsn)) {
            const QString chosen = host_.dialogAnswer().fileName;
            send(menu_cmd::Close);
            host_.openDocument(chosen);
        }
    } else if (c == menu_cmd::Run) {
        // The mode becomes Play before the menu closes and MenuFile is loaded.
        host_.setMode(GameMode::Play);
        send(menu_cmd::Close);
        host_.loadPuzzleFile(MenuFile);
    } else if (c == menu_cmd::Close) {
        close();
    }
}

void PuzzleMenu::open() {
    // The window is created first, then moved; the stored place is converted from twips to pixels.
    window().create(host_.twipsPerPixelX(), host_.twipsPerPixelY());
    window().moveTo(QPoint(MenuLeft / host_.twipsPerPixelX(), MenuTop / host_.twipsPerPixelY()));
    // MenuFile is passed in and replaced by the list's result.
    MenuFile =
        FillFileList(list_, host_.appDir(), QStringLiteral("TSN"), QStringLiteral("tsn"), MenuFile, false);
    window().setListEntries(list_.texts(), list_.selected);
    // With no puzzles listed, Run stays disabled.
    if (list_.entries.isEmpty()) window().setRunEnabled(false);
    // Goes through the host's dispatcher so that the summary matches the preselected entry before
    // the modal window shows.
    send(menu_cmd::List);
    window().showModal();
}

void PuzzleMenu::list() {
    list_.selected = window().selectedListEntry();
    MenuFile = PickListedFile(list_, host_.appDir(), QStringLiteral("TSN"), QString(), nullptr);
    // An empty choice or an unreadable header leaves the summary blank.
    const std::optional<PuzzleHeader> header = MenuFile.isEmpty() ? std::nullopt : ReadPuzzleHeader(MenuFile);
    window().setStatus(header ? MenuStatusText(*header) : QString());
}

void PuzzleMenu::close() {
    const QRect r = window().windowRect();
    // A minimized window records left as -1; otherwise pixels are multiplied by twips per pixel.
    MenuLeft = window().isMinimized() ? -1 : r.left() * host_.twipsPerPixelX();
    MenuTop = r.top() * host_.twipsPerPixelY();
    window().close();
}

} // namespace tess
