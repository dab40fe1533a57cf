#include "document/PuzzleMenu.h"

#include "document/MenuNames.h"

#include <QFile>
#include <algorithm>

namespace tess {

namespace {

// The menu window's width, which places it left of the main window at first.
constexpr int kMenuWidth = 3900;

} // namespace

QString MenuStatusText(const PuzzleHeader& h) {
    const QString crLf = QStringLiteral("\r\n");
    const auto flag = [&h](int bit, const char16_t* on, const char16_t* off) {
        return QString::fromUtf16(h.flags & bit ? on : off);
    };
    return QStringLiteral("ピース\u3000\u3000:%1 x %2").arg(int(h.px)).arg(int(h.py)) + crLf +
           QStringLiteral("完成図表示:") + flag(FlagViewAllowed, u"あり", u"なし") + crLf +
           QStringLiteral("パネル結合:") + flag(FlagJoint, u"する", u"しない") + crLf +
           QStringLiteral("メッセージ:") + flag(FlagTextFlg, u"あり", u"なし") + crLf +
           QStringLiteral("編集\u3000\u3000\u3000:") + flag(FlagEditAllowed, u"可", u"不可");
}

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
        if (host_.showCommonDialog(QStringLiteral("Tsn"))) {
            const QString chosen = host_.dialogAnswer().fileName;
            send(menu_cmd::Close);
            host_.openDocument(chosen);
        }
    } else if (c == menu_cmd::Run) {
        host_.setMode(GameMode::Play);
        send(menu_cmd::Close);
        host_.loadPuzzleFile(MenuFile);
    } else if (c == menu_cmd::Close) {
        close();
    }
}

void PuzzleMenu::open() {
    window().create(host_.twipsPerPixelX(), host_.twipsPerPixelY());
    window().moveTo(QPoint(MenuLeft / host_.twipsPerPixelX(), MenuTop / host_.twipsPerPixelY()));
    MenuFile =
        FillFileList(list_, host_.appDir(), QStringLiteral("TSN"), QStringLiteral("tsn"), MenuFile, false);
    window().setListEntries(list_.texts(), list_.selected);
    if (list_.entries.isEmpty()) window().setRunEnabled(false);
    send(menu_cmd::List);
    window().showModal();
}

void PuzzleMenu::list() {
    list_.selected = window().selectedListEntry();
    MenuFile = PickListedFile(list_, host_.appDir(), QStringLiteral("TSN"), QString(), nullptr);
    const std::optional<PuzzleHeader> header = MenuFile.isEmpty() ? std::nullopt : ReadPuzzleHeader(MenuFile);
    window().setStatus(header ? MenuStatusText(*header) : QString());
}

void PuzzleMenu::close() {
    const QRect r = window().windowRect();
    MenuLeft = window().isMinimized() ? -1 : r.left() * host_.twipsPerPixelX();
    MenuTop = r.top() * host_.twipsPerPixelY();
    window().close();
}

} // namespace tess
