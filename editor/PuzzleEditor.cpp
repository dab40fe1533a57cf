#include "editor/PuzzleEditor.h"

#include "base/MessageCodes.h"
#include "base/MessageKeys.h"
#include "document/Cp932.h"
#include "document/MediaFile.h"
#include "document/PuzzleFormat.h"
#include "editor/CommandNames.h"
#include "editor/ControlNames.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tess {

namespace {

constexpr int kFaces = 6;
constexpr int kFrames = 4;
// The tab strip's width plus 120 twips on each side.
constexpr int kTabMargins = 240;

} // namespace

// One of the four media lists: its command (also the folder it lists), its
// control, the kind of dialog its "その他" entry opens, the extensions, the
// setting it holds and the control that is enabled only while the setting
// names a file.
struct PuzzleEditor::MediaList {
    const char* command;
    const char* control;
    DialogKind dialog;
    const char* extensions;
    QString PuzzleSettings::*setting;
    const char* dependent;
};

const std::array<PuzzleEditor::MediaList, 4> PuzzleEditor::kMediaLists = {{
    {make_cmd::Back.data(), form_make::CmbBack.data(), DialogKind::Back, "bmp,jpg,gif", &PuzzleSettings::Back,
     nullptr},
    {make_cmd::Bgm1.data(), form_make::CmbBgm1.data(), DialogKind::Bgm1, "mid", &PuzzleSettings::Bgm1,
     form_make::CbBgm1.data()},
    {make_cmd::Bgm2.data(), form_make::CmbBgm2.data(), DialogKind::Bgm2, "mid", &PuzzleSettings::Bgm2,
     form_make::CbBgm2.data()},
    {make_cmd::Wave.data(), form_make::CmbWave.data(), DialogKind::Wave, "wav", &PuzzleSettings::Wave,
     nullptr},
}};

namespace {

// Whether the puzzle marks any panel of its grid blind or joined: a mark left
// outside the grid, or a group of one panel, is none.
bool MarksPanels(const PuzzleSettings& s) {
    const PuzzleSettings content = PuzzleContent(s);
    return content.BlindTable != PanelTable() || content.ConnectTable != PanelTable();
}

// The status line after such a grid change.
const char* const kMarksCleared = QT_TRANSLATE_NOOP(
    "tess::PuzzleEditor", "パネル数を変えたため、？パネルと接合を解除しました（Ctrl+Zで戻せます）");

} // namespace

QImage BlindFaceThumbnail(const QImage& strip, int blindNo, double ratio) {
    const int side = std::max(1, int(std::lround(21 * ratio)));
    QImage face;
    if (blindNo < 0 || blindNo >= kFaces || strip.isNull()) {
        face = QImage(side, side, QImage::Format_RGB32);
        face.fill(Qt::gray);
    } else {
        face = strip.copy(32 * blindNo, 0, 31, 31)
                   .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
    }
    face.setDevicePixelRatio(ratio);
    return face;
}

PuzzleEditor::PuzzleEditor(PuzzleEditorHost& host)
    : ToolWindowController(host, WhenMinimized::KeepTop), host_(host) {}

void PuzzleEditor::send(const QString& c) {
    host_.makeMain(c);
}

void PuzzleEditor::command(const QString& c) {
    ++depth_;
    dispatch(c);
    --depth_;
    noteEdit();
}

void PuzzleEditor::dispatch(const QString& c) {
    PuzzleSettings& s = host_.settings();
    if (c == make_cmd::Init) {
        init();
        history_.reset(s, true);
    } else if (c == make_cmd::Start) {
        host_.setMode(GameMode::Edit);
        s.ViewAllowed = false;
        s.TextFlg = false;
        s.EditAllowed = true;
        host_.setPictureSpan(240);
        send(make_cmd::PxPyChange);
        host_.textMain(text_cmd::Start);
        send(make_cmd::Open);
        history_.reset(s, false);
    } else if (c == make_cmd::Open) {
        open();
    } else if (c == make_cmd::Close) {
        close();
    } else if (c == make_cmd::Px1 || c == make_cmd::Px2 || c == make_cmd::Py1 || c == make_cmd::Py2) {
        int& n = c.startsWith(QStringLiteral("Px")) ? s.Px : s.Py;
        const int step = c.endsWith(QLatin1Char('1')) ? -1 : 1;
        if ((step < 0 && n > 3) || (step > 0 && n < 16)) {
            const bool marked = MarksPanels(s);
            n += step;
            send(make_cmd::PxPyChange);
            marksCleared_ = marked;
        }
    } else if (c == make_cmd::PxPyChange) {
        send(make_cmd::PxPyPut);
        host_.layoutBoard();
        ClearSpecialPanels();
        host_.paint();
    } else if (c == make_cmd::PxPyPut) {
        PxPyPut();
    } else if (c == make_cmd::View) {
        s.ViewAllowed = window().isChecked(form_make::CkView);
    } else if (c == make_cmd::Joint) {
        s.Joint = window().isChecked(form_make::CkJoint);
    } else if (c == make_cmd::Blind || c == make_cmd::Connect) {
        const GameMode sub = c == make_cmd::Blind ? GameMode::EditBlind : GameMode::EditConnect;
        host_.setMode(host_.mode() == sub ? GameMode::Edit : sub);
        send(make_cmd::BlindConnect);
        host_.paint();
    } else if (c == make_cmd::BlindConnect) {
        const BusyGuard busy = quiet();
        window().setChecked(form_make::CbBlind, host_.mode() == GameMode::EditBlind);
        window().setChecked(form_make::CbConnect, host_.mode() == GameMode::EditConnect);
    } else if (c == make_cmd::BackMode) {
        s.BackMode = window().selectedListEntry(form_make::CmbBackMode);
        host_.backSet();
        host_.paint();
    } else if (c == make_cmd::FC1 || c == make_cmd::FC2) {
        std::int32_t& colour = c == make_cmd::FC1 ? s.FC1 : s.FC2;
        if (host_.chooseColor(colour)) {
            window().setColor(c == make_cmd::FC1 ? form_make::LbFC1 : form_make::LbFC2, colour);
            host_.paint();
        }
    } else if (c == make_cmd::Blind1 || c == make_cmd::Blind2) {
        // A face number from elsewhere, even a negative one, steps back into the strip.
        const int step = c == make_cmd::Blind1 ? kFaces - 1 : 1;
        s.BlindNo = ((s.BlindNo + step) % kFaces + kFaces) % kFaces;
        send(make_cmd::BlindNo);
    } else if (c == make_cmd::BlindNo) {
        showBlindFace();
        host_.paint();
    } else if (c == make_cmd::BgmPlay1 || c == make_cmd::BgmPlay2) {
        const int which = c.endsWith(QLatin1Char('1')) ? 1 : 2;
        if (!(which == 1 ? s.Bgm1 : s.Bgm2).isEmpty()) {
            host_.playBgm(which, false);
            host_.showMessage(msg::Bgm);
            host_.closeMidi();
        }
    } else if (c == make_cmd::TextFlg) {
        s.TextFlg = window().isChecked(form_make::CkText);
        window().setEnabled(form_make::CbText, s.TextFlg);
    } else if (c == make_cmd::Text) {
        send(make_cmd::Close);
        host_.setMode(GameMode::EditText);
        host_.fitWindowToPicture();
        host_.textMain(text_cmd::Open);
    } else if (c == make_cmd::Run) {
        if (host_.settleUnsavedEdits()) {
            send(make_cmd::Close);
            host_.returnToPlay();
        }
    } else if (c == make_cmd::New) {
        if (host_.settleUnsavedEdits() && host_.showCommonDialog(DialogKind::Bmp)) {
            const QString chosen = host_.dialogAnswer().fileName;
            send(make_cmd::Close);
            host_.startGame(false);
            host_.openDocument(chosen);
        }
    } else if (c == make_cmd::Save) {
        if (host_.showCommonDialog(DialogKind::Save)) host_.saveFile(host_.dialogAnswer().fileName, true);
    } else if (c == make_cmd::Save2) {
        if (host_.showMessage(msg::Guard) == AnswerYes && host_.showCommonDialog(DialogKind::Save))
            host_.saveFile(host_.dialogAnswer().fileName, false);
    } else if (c == make_cmd::Undo || c == make_cmd::Redo) {
        step(c == make_cmd::Redo);
    } else if (c == make_cmd::Tab) {
        const int tab = window().currentTab();
        for (int i = 0; i < kFrames; ++i)
            window().setFrameVisible(i, i == tab);
    } else {
        for (int i = 0; i < int(kMediaLists.size()); ++i)
            if (c == QLatin1String(kMediaLists[i].command)) pickMedia(i);
    }
}

void PuzzleEditor::ClearSpecialPanels() {
    if (host_.mode() == GameMode::EditBlind) send(make_cmd::Blind);
    if (host_.mode() == GameMode::EditConnect) send(make_cmd::Connect);
    host_.settings().BlindTable.fill(0);
    host_.settings().ConnectTable.fill(0);
}

void PuzzleEditor::leave() {
    send(make_cmd::Close);
    host_.startGame(false);
}

// The status line speaks of the step just taken: a new step clears it, unless
// that step is a grid change that let go of marked panels, which the author
// may not have meant and is told how to take back.
void PuzzleEditor::noteEdit(int run) {
    if (depth_ != 0) return;
    const bool cleared = std::exchange(marksCleared_, false);
    if (history_.record(host_.settings(), run))
        window().setText(form_make::LbStatus,
                         cleared ? QCoreApplication::translate("tess::PuzzleEditor", kMarksCleared)
                                 : QString());
}

void PuzzleEditor::beginPuzzle(bool saved) {
    history_.reset(host_.settings(), saved);
}

void PuzzleEditor::puzzleSaved() {
    history_.markSaved(host_.settings());
}

bool PuzzleEditor::unsavedEdits() const {
    return history_.unsaved();
}

void PuzzleEditor::dismissUnsavedEdits() {
    history_.dismiss();
}

// Steps are taken only while the editor shows the puzzle: on a board in play
// a grid of another size would no longer match the panels dealt. The board is
// laid out again for a grid that changed, the background read again for a
// picture or layout that changed, and what the window shows is filled afresh.
void PuzzleEditor::step(bool forward) {
    const GameMode mode = host_.mode();
    if (mode != GameMode::Edit && mode != GameMode::EditBlind && mode != GameMode::EditConnect) return;
    const PuzzleSettings* to = forward ? history_.redo() : history_.undo();
    if (!to) return;
    PuzzleSettings& s = host_.settings();
    const PuzzleSettings before = s;
    s = *to;
    if (s.Px != before.Px || s.Py != before.Py) host_.layoutBoard();
    if (s.Back != before.Back || s.BackMode != before.BackMode) host_.backSet();
    showSettings();
    showBlindFace();
    window().setText(form_make::LbStatus, QString());
    // What showing the settings put right (a media file gone since) belongs
    // to the step, not to a step of its own that would cut off the redo.
    history_.amend(s);
    host_.paint();
}

void PuzzleEditor::init() {
    PuzzleSettings& s = host_.settings();
    s.Px = 5;
    s.Py = 5;
    s.Joint = true;
    s.FC2 = 0xFFFFFF;
    // The first place is left of where the main window started, which needs
    // the editor's own width: it is measured when the editor first opens.
    startPlace_ = host_.savedMainWindowPlace();
}

void PuzzleEditor::fitWidth() {
    EditorWindowPort& w = window();
    w.setInnerWidth(w.tabRect().width() + kTabMargins / host_.twipsPerPixelX());
}

void PuzzleEditor::open() {
    PuzzleSettings& s = host_.settings();
    EditorWindowPort& w = window();
    // Back from the message editor, the author is where they left: on the
    // tab they opened it from. Any other opening starts on the first tab.
    const bool backFromMessage = host_.mode() == GameMode::EditText;
    // The editor always shows the normal board, whatever the last deal fell back to.
    if (host_.pictureSpan() == 160) {
        host_.setPictureSpan(240);
        host_.layoutBoard();
    }
    host_.setMode(GameMode::Edit);
    host_.paint();
    {
        // Building it afresh turns its first tab to the front, which it tells.
        const BusyGuard busy = quiet();
        w.create(host_.twipsPerPixelX(), host_.twipsPerPixelY());
        if (backFromMessage) w.setCurrentTab(shownTab_);
    }
    if (startPlace_) {
        fitWidth();
        setPlace(QPoint(std::max(0, startPlace_->x() - w.windowRect().width() * host_.twipsPerPixelX()),
                        startPlace_->y()));
        startPlace_.reset();
    }
    moveToPlace();
    showSettings();
    // A media file gone since the puzzle was saved is no edit of the author's.
    history_.amend(s);

    fitWidth();
    send(make_cmd::Tab);
    w.showWindow();
}

void PuzzleEditor::showSettings() {
    PuzzleSettings& s = host_.settings();
    EditorWindowPort& w = window();
    send(make_cmd::PxPyPut);
    {
        const BusyGuard busy = quiet();
        w.setChecked(form_make::CkView, s.ViewAllowed);
        w.setChecked(form_make::CkJoint, s.Joint);
        w.setChecked(form_make::CkText, s.TextFlg);
        w.setChecked(form_make::CbBlind, host_.mode() == GameMode::EditBlind);
        w.setChecked(form_make::CbConnect, host_.mode() == GameMode::EditConnect);
        // A layout number from elsewhere shows no entry and stays in force.
        w.selectListEntry(form_make::CmbBackMode, s.BackMode >= 0 && s.BackMode <= 3 ? s.BackMode : -1);
        w.setColor(form_make::LbFC1, s.FC1);
        w.setColor(form_make::LbFC2, s.FC2);
        for (int i = 0; i < int(kMediaLists.size()); ++i) {
            s.*kMediaLists[i].setting =
                FillFileList(lists_[i], host_.appDir(), QLatin1String(kMediaLists[i].command),
                             QLatin1String(kMediaLists[i].extensions), s.*kMediaLists[i].setting, true);
            w.setListEntries(QLatin1String(kMediaLists[i].control), lists_[i].texts(), lists_[i].selected);
        }
        w.setEnabled(form_make::CbText, s.TextFlg);
        w.setEnabled(form_make::LbBackMode, !s.Back.isEmpty());
        w.setEnabled(form_make::CmbBackMode, !s.Back.isEmpty());
        w.setEnabled(form_make::CbBgm1, !s.Bgm1.isEmpty());
        w.setEnabled(form_make::CbBgm2, !s.Bgm2.isEmpty());
    }
}

void PuzzleEditor::close() {
    if (!window().isOpen()) return;
    shownTab_ = window().currentTab();
    closeAndRemember();
}

void PuzzleEditor::PxPyPut() {
    const PuzzleSettings& s = host_.settings();
    EditorWindowPort& w = window();
    w.setText(form_make::LbPx, QString::number(s.Px));
    w.setText(form_make::LbPy, QString::number(s.Py));
    w.setEnabled(form_make::CbPx1, s.Px > 3);
    w.setEnabled(form_make::CbPx2, s.Px < 16);
    w.setEnabled(form_make::CbPy1, s.Py > 3);
    w.setEnabled(form_make::CbPy2, s.Py < 16);
}

// A file whose path the puzzle file cannot hold is refused when it is chosen:
// a puzzle naming it could never be saved again.
void PuzzleEditor::pickMedia(int list) {
    const MediaList& m = kMediaLists[list];
    PuzzleSettings& s = host_.settings();
    EditorWindowPort& w = window();
    QString& setting = s.*m.setting;
    const QString folder = QLatin1String(m.command);
    lists_[list].selected = w.selectedListEntry(QLatin1String(m.control));
    const QString picked = PickListedFile(lists_[list], host_.appDir(), folder, setting,
                                          [this, &m](const QString&, QString* chosen) {
                                              if (!host_.showCommonDialog(m.dialog)) return false;
                                              *chosen = host_.dialogAnswer().fileName;
                                              return true;
                                          });
    if (!StorableMediaPath(picked, host_.appDir())) {
        host_.showMessage(msg::MediaPath);
        const BusyGuard busy = quiet();
        FileList shown;
        FillFileList(shown, host_.appDir(), folder, QLatin1String(m.extensions), setting, true);
        lists_[list] = shown;
        w.setListEntries(QLatin1String(m.control), shown.texts(), shown.selected);
        return;
    }
    setting = picked;
    if (m.dependent) w.setEnabled(QLatin1String(m.dependent), !setting.isEmpty());
    if (m.dialog == DialogKind::Back) {
        w.setEnabled(form_make::LbBackMode, !setting.isEmpty());
        w.setEnabled(form_make::CmbBackMode, !setting.isEmpty());
        host_.backSet();
        host_.paint();
    } else if (m.dialog == DialogKind::Wave && !setting.isEmpty()) {
        host_.playWave();
    }
}

void PuzzleEditor::showBlindFace() {
    window().setBlindFace(
        BlindFaceThumbnail(host_.blindFaces(), host_.settings().BlindNo, window().devicePixelRatio()));
}

} // namespace tess
