#include "editor/PuzzleEditor.h"

#include "app/Game.h"
#include "document/Cp932.h"
#include "document/PuzzleFormat.h"

#include <algorithm>

namespace tess {

namespace {

// Stands in for the window while none is attached.
class NoEditorWindow : public EditorWindowPort {
  public:
    void create(int, int) override {}
    void show() override {}
    void close() override {}
    bool isOpen() const override { return false; }
    bool isMinimized() const override { return false; }
    QRect windowRect() const override { return {}; }
    void moveTo(QPoint) override {}
    void setInnerWidth(int) override {}
    QRect tabRect() const override { return {}; }
    int currentTab() const override { return 0; }
    void setFrameVisible(int, bool) override {}
    void setText(const QString&, const QString&) override {}
    void setEnabled(const QString&, bool) override {}
    void setChecked(const QString&, bool) override {}
    bool isChecked(const QString&) const override { return false; }
    void setColor(const QString&, std::int32_t) override {}
    void setListEntries(const QString&, const QStringList&, int) override {}
    void selectListEntry(const QString&, int) override {}
    int selectedListEntry(const QString&) const override { return -1; }
    void setBlindFace(const QImage&) override {}
};

constexpr int kFaces = 6;
constexpr int kFrames = 4;
// The tab strip's width plus 120 twips on each side.
constexpr int kTabMargins = 240;

} // namespace

// One of the four media lists: its control, the folder it lists (also the
// kind of dialog its "その他" entry opens), the extensions, the setting it
// holds and the control that is enabled only while the setting names a file.
struct PuzzleEditor::MediaList {
    const char* command;
    const char* control;
    const char* extensions;
    QString PuzzleSettings::*setting;
    const char* dependent;
};

const std::array<PuzzleEditor::MediaList, 4> PuzzleEditor::kMediaLists = {{
    {"Back", "CmbBack", "bmp,jpg,gif", &PuzzleSettings::Back, nullptr},
    {"Bgm1", "CmbBgm1", "mid", &PuzzleSettings::Bgm1, "CbBgm1"},
    {"Bgm2", "CmbBgm2", "mid", &PuzzleSettings::Bgm2, "CbBgm2"},
    {"Wave", "CmbWave", "wav", &PuzzleSettings::Wave, nullptr},
}};

QImage BlindFaceThumbnail(const QImage& strip, int blindNo) {
    if (blindNo < 0 || blindNo >= kFaces || strip.isNull()) {
        QImage blank(21, 21, QImage::Format_RGB32);
        blank.fill(Qt::gray);
        return blank;
    }
    return strip.copy(32 * blindNo, 0, 31, 31)
        .scaled(21, 21, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

bool StorableMediaPath(const QString& path, const QString& appDir) {
    const QString stored = ToStoredPath(path, appDir);
    // A line break would end the settings line that holds the path.
    if (stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n'))) return false;
    return EncodeCp932(stored).has_value();
}

PuzzleEditor::PuzzleEditor(Game& game) : game_(game) {}

void PuzzleEditor::setWindow(EditorWindowPort* window) {
    window_ = window;
}

EditorWindowPort& PuzzleEditor::window() {
    static NoEditorWindow none;
    return window_ ? *window_ : none;
}

void PuzzleEditor::send(const QString& c) {
    game_.MakeMain(c);
}

void PuzzleEditor::command(const QString& c) {
    PuzzleSettings& s = game_.settings;
    EditorWindowPort& w = window();
    if (c == QStringLiteral("Init")) {
        Init();
    } else if (c == QStringLiteral("Start")) {
        game_.SetMode(GameMode::Edit);
        s.ViewAllowed = false;
        s.TextFlg = false;
        s.EditAllowed = true;
        game_.geo.PictureSpan = 240;
        send(QStringLiteral("PxPyChange"));
        game_.TextMain(QStringLiteral("Start"));
        send(QStringLiteral("Open"));
    } else if (c == QStringLiteral("Open")) {
        Open();
    } else if (c == QStringLiteral("Close")) {
        Close();
    } else if (c == QStringLiteral("Px1") || c == QStringLiteral("Px2") || c == QStringLiteral("Py1") ||
               c == QStringLiteral("Py2")) {
        int& n = c.startsWith(QStringLiteral("Px")) ? s.Px : s.Py;
        const int step = c.endsWith(QLatin1Char('1')) ? -1 : 1;
        if ((step < 0 && n > 3) || (step > 0 && n < 16)) {
            n += step;
            send(QStringLiteral("PxPyChange"));
        }
    } else if (c == QStringLiteral("PxPyChange")) {
        send(QStringLiteral("PxPyPut"));
        game_.LayoutBoard();
        ClearSpecialPanels();
        game_.Pict_Paint();
    } else if (c == QStringLiteral("PxPyPut")) {
        PxPyPut();
    } else if (c == QStringLiteral("View")) {
        s.ViewAllowed = w.isChecked(QStringLiteral("CkView"));
    } else if (c == QStringLiteral("Joint")) {
        s.Joint = w.isChecked(QStringLiteral("CkJoint"));
    } else if (c == QStringLiteral("Blind") || c == QStringLiteral("Connect")) {
        const GameMode sub = c == QStringLiteral("Blind") ? GameMode::EditBlind : GameMode::EditConnect;
        game_.SetMode(game_.Mode == sub ? GameMode::Edit : sub);
        send(QStringLiteral("BlindConnect"));
        game_.Pict_Paint();
    } else if (c == QStringLiteral("BlindConnect")) {
        game_.Busy = true;
        w.setChecked(QStringLiteral("CbBlind"), game_.Mode == GameMode::EditBlind);
        w.setChecked(QStringLiteral("CbConnect"), game_.Mode == GameMode::EditConnect);
        game_.Busy = false;
    } else if (c == QStringLiteral("BackMode")) {
        s.BackMode = w.selectedListEntry(QStringLiteral("CmbBackMode"));
        game_.BackSet();
        game_.Pict_Paint();
    } else if (c == QStringLiteral("FC1") || c == QStringLiteral("FC2")) {
        std::int32_t& colour = c == QStringLiteral("FC1") ? s.FC1 : s.FC2;
        game_.CmnDlg.color = colour;
        if (game_.ShowCommonDialog(QStringLiteral("Color"))) {
            colour = game_.CmnDlg.color;
            w.setColor(QStringLiteral("Lb") + c, colour);
            game_.Pict_Paint();
        }
    } else if (c == QStringLiteral("Blind1") || c == QStringLiteral("Blind2")) {
        // A face number from elsewhere, even a negative one, steps back into the strip.
        const int step = c == QStringLiteral("Blind1") ? kFaces - 1 : 1;
        s.BlindNo = ((s.BlindNo + step) % kFaces + kFaces) % kFaces;
        send(QStringLiteral("BlindNo"));
    } else if (c == QStringLiteral("BlindNo")) {
        ShowBlindFace();
        game_.Pict_Paint();
    } else if (c == QStringLiteral("BgmPlay1") || c == QStringLiteral("BgmPlay2")) {
        const int which = c.endsWith(QLatin1Char('1')) ? 1 : 2;
        if (!(which == 1 ? s.Bgm1 : s.Bgm2).isEmpty()) {
            game_.PlayBgm(which, false);
            game_.ShowMessage(QStringLiteral("Bgm"));
            game_.CloseMidi();
        }
    } else if (c == QStringLiteral("TextFlg")) {
        s.TextFlg = w.isChecked(QStringLiteral("CkText"));
        w.setEnabled(QStringLiteral("CbText"), s.TextFlg);
    } else if (c == QStringLiteral("Text")) {
        send(QStringLiteral("Close"));
        game_.SetMode(GameMode::EditText);
        game_.FitWindowToPicture();
        game_.TextMain(QStringLiteral("Open"));
    } else if (c == QStringLiteral("Run")) {
        send(QStringLiteral("Close"));
        game_.StartGame(false);
    } else if (c == QStringLiteral("New")) {
        if (game_.ShowCommonDialog(QStringLiteral("Bmp"))) {
            const QString chosen = game_.CmnDlg.fileName;
            send(QStringLiteral("Close"));
            game_.StartGame(false);
            game_.OpenDocument(chosen);
        }
    } else if (c == QStringLiteral("Save")) {
        if (game_.ShowCommonDialog(QStringLiteral("Save"))) game_.SaveFile(game_.CmnDlg.fileName, true);
    } else if (c == QStringLiteral("Save2")) {
        if (game_.ShowMessage(QStringLiteral("Guard")) == AnswerYes &&
            game_.ShowCommonDialog(QStringLiteral("Save")))
            game_.SaveFile(game_.CmnDlg.fileName, false);
    } else if (c == QStringLiteral("Tab")) {
        const int tab = w.currentTab();
        for (int i = 0; i < kFrames; ++i)
            w.setFrameVisible(i, i == tab);
    } else {
        for (int i = 0; i < int(kMediaLists.size()); ++i)
            if (c == QLatin1String(kMediaLists[i].command)) PickMedia(i);
    }
}

void PuzzleEditor::ClearSpecialPanels() {
    if (game_.Mode == GameMode::EditBlind) send(QStringLiteral("Blind"));
    if (game_.Mode == GameMode::EditConnect) send(QStringLiteral("Connect"));
    game_.settings.BlindTable.fill(0);
    game_.settings.ConnectTable.fill(0);
}

void PuzzleEditor::Init() {
    PuzzleSettings& s = game_.settings;
    s.Px = 5;
    s.Py = 5;
    s.Joint = true;
    s.FC2 = 0xFFFFFF;
    window().create(game_.TwipsPerPixelX, game_.TwipsPerPixelY);
    FitWidth();
    EditorLeft = std::max(0, game_.SavedLeft - window().windowRect().width() * game_.TwipsPerPixelX);
    EditorTop = game_.SavedTop;
}

void PuzzleEditor::FitWidth() {
    EditorWindowPort& w = window();
    w.setInnerWidth(w.tabRect().width() + kTabMargins / game_.TwipsPerPixelX);
}

void PuzzleEditor::Open() {
    PuzzleSettings& s = game_.settings;
    EditorWindowPort& w = window();
    // The editor always shows the normal board, whatever the last deal fell back to.
    if (game_.geo.PictureSpan == 160) {
        game_.geo.PictureSpan = 240;
        game_.LayoutBoard();
    }
    game_.SetMode(GameMode::Edit);
    game_.Pict_Paint();
    w.create(game_.TwipsPerPixelX, game_.TwipsPerPixelY);
    w.moveTo(QPoint(EditorLeft / game_.TwipsPerPixelX, EditorTop / game_.TwipsPerPixelY));
    send(QStringLiteral("PxPyPut"));

    game_.Busy = true;
    w.setChecked(QStringLiteral("CkView"), s.ViewAllowed);
    w.setChecked(QStringLiteral("CkJoint"), s.Joint);
    w.setChecked(QStringLiteral("CkText"), s.TextFlg);
    w.setChecked(QStringLiteral("CbBlind"), false);
    w.setChecked(QStringLiteral("CbConnect"), false);
    // A layout number from elsewhere shows no entry and stays in force.
    w.selectListEntry(QStringLiteral("CmbBackMode"), s.BackMode >= 0 && s.BackMode <= 3 ? s.BackMode : -1);
    w.setColor(QStringLiteral("LbFC1"), s.FC1);
    w.setColor(QStringLiteral("LbFC2"), s.FC2);
    for (int i = 0; i < int(kMediaLists.size()); ++i) {
        s.*kMediaLists[i].setting =
            FillFileList(lists_[i], game_.AppDir, QLatin1String(kMediaLists[i].command),
                         QLatin1String(kMediaLists[i].extensions), s.*kMediaLists[i].setting, true);
        w.setListEntries(QLatin1String(kMediaLists[i].control), lists_[i].texts(), lists_[i].selected);
    }
    w.setEnabled(QStringLiteral("CbText"), s.TextFlg);
    w.setEnabled(QStringLiteral("LbBackMode"), !s.Back.isEmpty());
    w.setEnabled(QStringLiteral("CmbBackMode"), !s.Back.isEmpty());
    w.setEnabled(QStringLiteral("CbBgm1"), !s.Bgm1.isEmpty());
    w.setEnabled(QStringLiteral("CbBgm2"), !s.Bgm2.isEmpty());
    game_.Busy = false;

    FitWidth();
    send(QStringLiteral("Tab"));
    w.show();
}

void PuzzleEditor::Close() {
    EditorWindowPort& w = window();
    if (!w.isOpen()) return;
    const QRect r = w.windowRect();
    EditorLeft = w.isMinimized() ? -1 : r.left() * game_.TwipsPerPixelX;
    if (EditorLeft != -1) EditorTop = r.top() * game_.TwipsPerPixelY;
    game_.Busy = true;
    w.close();
    game_.Busy = false;
}

void PuzzleEditor::PxPyPut() {
    const PuzzleSettings& s = game_.settings;
    EditorWindowPort& w = window();
    w.setText(QStringLiteral("LbPx"), QString::number(s.Px));
    w.setText(QStringLiteral("LbPy"), QString::number(s.Py));
    w.setEnabled(QStringLiteral("CbPx1"), s.Px > 3);
    w.setEnabled(QStringLiteral("CbPx2"), s.Px < 16);
    w.setEnabled(QStringLiteral("CbPy1"), s.Py > 3);
    w.setEnabled(QStringLiteral("CbPy2"), s.Py < 16);
}

// A file whose path the puzzle file cannot hold is refused when it is chosen:
// a puzzle naming it could never be saved again.
void PuzzleEditor::PickMedia(int list) {
    const MediaList& m = kMediaLists[list];
    PuzzleSettings& s = game_.settings;
    EditorWindowPort& w = window();
    QString& setting = s.*m.setting;
    const QString folder = QLatin1String(m.command);
    lists_[list].selected = w.selectedListEntry(QLatin1String(m.control));
    const QString picked = PickListedFile(lists_[list], game_.AppDir, folder, setting,
                                          [this](const QString& kind, QString* chosen) {
                                              if (!game_.ShowCommonDialog(kind)) return false;
                                              *chosen = game_.CmnDlg.fileName;
                                              return true;
                                          });
    if (!StorableMediaPath(picked, game_.AppDir)) {
        game_.ShowMessage(QStringLiteral("MediaPath"));
        game_.Busy = true;
        FileList shown;
        FillFileList(shown, game_.AppDir, folder, QLatin1String(m.extensions), setting, true);
        lists_[list] = shown;
        w.setListEntries(QLatin1String(m.control), shown.texts(), shown.selected);
        game_.Busy = false;
        return;
    }
    setting = picked;
    if (m.dependent) w.setEnabled(QLatin1String(m.dependent), !setting.isEmpty());
    if (folder == QStringLiteral("Back")) {
        w.setEnabled(QStringLiteral("LbBackMode"), !setting.isEmpty());
        w.setEnabled(QStringLiteral("CmbBackMode"), !setting.isEmpty());
        game_.BackSet();
        game_.Pict_Paint();
    } else if (folder == QStringLiteral("Wave") && !setting.isEmpty()) {
        game_.PlayWave();
    }
}

void PuzzleEditor::ShowBlindFace() {
    window().setBlindFace(BlindFaceThumbnail(game_.ImgBlind, game_.settings.BlindNo));
}

} // namespace tess
