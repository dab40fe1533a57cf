#include "editor/FormMake.h"

#include "editor/CommandNames.h"
#include "editor/ControlNames.h"
#include "editor/FocusLabel.h"
#include "editor/KeyboardControls.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace tess {

namespace {

enum class Kind { Label, Value, Button, Toggle, Check, List, Swatch, Face };

// One control of a frame: its place and size are twips within the frame.
struct ControlRow {
    int frame;
    Kind kind;
    const char* name;
    const char* caption;
    int left, top, width, height;
    const char* command;
};

const ControlRow kControls[] = {
    {0, Kind::Label, "LbPxTitle", QT_TRANSLATE_NOOP("tess::FormMake", "横(&W):"), 0, 150, 615, 255, nullptr},
    {0, Kind::Button, "CbPx1", "<", 600, 120, 495, 255, make_cmd::Px1.data()},
    {0, Kind::Value, "LbPx", "", 1080, 120, 375, 255, nullptr},
    {0, Kind::Button, "CbPx2", ">", 1440, 120, 495, 255, make_cmd::Px2.data()},
    {0, Kind::Label, "LbPyTitle", QT_TRANSLATE_NOOP("tess::FormMake", "縦(&H):"), 0, 510, 615, 255, nullptr},
    {0, Kind::Button, "CbPy1", "<", 600, 480, 495, 255, make_cmd::Py1.data()},
    {0, Kind::Value, "LbPy", "", 1080, 480, 375, 255, nullptr},
    {0, Kind::Button, "CbPy2", ">", 1440, 480, 495, 255, make_cmd::Py2.data()},
    {0, Kind::Check, "CkView", QT_TRANSLATE_NOOP("tess::FormMake", "完成図を表示する(&V)"), 0, 840, 1935, 255,
     make_cmd::View.data()},
    {0, Kind::Check, "CkJoint", QT_TRANSLATE_NOOP("tess::FormMake", "パネルを結合する(&N)"), 0, 1080, 1935,
     255, make_cmd::Joint.data()},
    {0, Kind::Toggle, "CbBlind", QT_TRANSLATE_NOOP("tess::FormMake", "?パネル設定(&R)"), 0, 1440, 1935, 375,
     make_cmd::Blind.data()},
    {0, Kind::Toggle, "CbConnect", QT_TRANSLATE_NOOP("tess::FormMake", "接合パネル設定(&J)"), 0, 1920, 1935,
     375, make_cmd::Connect.data()},
    {1, Kind::Label, "LbBack", QT_TRANSLATE_NOOP("tess::FormMake", "背景画像(&G):"), 0, 30, 1095, 255,
     nullptr},
    {1, Kind::List, "CmbBack", "", 0, 240, 1935, 300, make_cmd::Back.data()},
    {1, Kind::Label, "LbBackMode", QT_TRANSLATE_NOOP("tess::FormMake", "背景画像の表示方法(&D):"), 0, 600,
     1935, 255, nullptr},
    {1, Kind::List, "CmbBackMode", "", 0, 840, 1935, 300, make_cmd::BackMode.data()},
    {1, Kind::Label, "LbFC1Title", QT_TRANSLATE_NOOP("tess::FormMake", "枠の色(通常時):"), 0, 1230, 1335, 255,
     nullptr},
    {1, Kind::Swatch, "LbFC1", "", 1320, 1200, 615, 255, make_cmd::FC1.data()},
    {1, Kind::Label, "LbFC2Title", QT_TRANSLATE_NOOP("tess::FormMake", "枠の色(選択時):"), 0, 1590, 1335, 255,
     nullptr},
    {1, Kind::Swatch, "LbFC2", "", 1320, 1560, 615, 255, make_cmd::FC2.data()},
    {1, Kind::Label, "Label1", QT_TRANSLATE_NOOP("tess::FormMake", "?パネル:"), 0, 1950, 735, 255, nullptr},
    {1, Kind::Button, "CbBlind1", "<", 840, 1920, 375, 375, make_cmd::Blind1.data()},
    {1, Kind::Face, "PicBlind", "", 1200, 1920, 375, 375, make_cmd::BlindNo.data()},
    {1, Kind::Button, "CbBlind2", ">", 1560, 1920, 375, 375, make_cmd::Blind2.data()},
    // The three captions of the BGM tab are as wide as their lists below them:
    // in the Japanese faces here the tabled widths cut off their colons.
    {2, Kind::Label, "LbBgm1", QT_TRANSLATE_NOOP("tess::FormMake", "通常時BGM(&N):"), 0, 30, 1575, 255,
     nullptr},
    {2, Kind::List, "CmbBgm1", "", 0, 240, 1575, 300, make_cmd::Bgm1.data()},
    {2, Kind::Button, "CbBgm1", "♪", 1680, 240, 255, 255, make_cmd::BgmPlay1.data()},
    {2, Kind::Label, "LbBgm2", QT_TRANSLATE_NOOP("tess::FormMake", "完成時BGM(&C):"), 0, 600, 1575, 255,
     nullptr},
    {2, Kind::List, "CmbBgm2", "", 0, 840, 1575, 300, make_cmd::Bgm2.data()},
    {2, Kind::Button, "CbBgm2", "♪", 1680, 840, 255, 255, make_cmd::BgmPlay2.data()},
    {2, Kind::Label, "LbWave", QT_TRANSLATE_NOOP("tess::FormMake", "効果音(&W):"), 0, 1200, 1935, 255,
     nullptr},
    {2, Kind::List, "CmbWave", "", 0, 1440, 1935, 300, make_cmd::Wave.data()},
    {3, Kind::Check, "CkText", QT_TRANSLATE_NOOP("tess::FormMake", "メッセージを表示(&T)"), 0, 0, 1935, 255,
     make_cmd::TextFlg.data()},
    {3, Kind::Button, "CbText", QT_TRANSLATE_NOOP("tess::FormMake", "メッセージ編集(&E)"), 0, 360, 1935, 375,
     make_cmd::Text.data()},
    {3, Kind::Button, "CbNew", QT_TRANSLATE_NOOP("tess::FormMake", "新規作成(&N)"), 0, 840, 1935, 375,
     make_cmd::New.data()},
    {3, Kind::Button, "CbSave", QT_TRANSLATE_NOOP("tess::FormMake", "保存(&S)"), 0, 1320, 1935, 375,
     make_cmd::Save.data()},
    {3, Kind::Button, "CbSave2", QT_TRANSLATE_NOOP("tess::FormMake", "編集禁止で保存(&R)"), 0, 1800, 1935,
     375, make_cmd::Save2.data()},
};

// What a screen reader says for the controls whose captions are a sign, or
// that have none; the others are named after the caption before them in
// their frame, or their own.
const std::pair<const char*, const char*> kSpokenNames[] = {
    {"CbPx1", QT_TRANSLATE_NOOP("tess::FormMake", "横を減らす")},
    {"CbPx2", QT_TRANSLATE_NOOP("tess::FormMake", "横を増やす")},
    {"CbPy1", QT_TRANSLATE_NOOP("tess::FormMake", "縦を減らす")},
    {"CbPy2", QT_TRANSLATE_NOOP("tess::FormMake", "縦を増やす")},
    {"CbBlind1", QT_TRANSLATE_NOOP("tess::FormMake", "前の?パネルの絵")},
    {"PicBlind", QT_TRANSLATE_NOOP("tess::FormMake", "?パネルの絵")},
    {"CbBlind2", QT_TRANSLATE_NOOP("tess::FormMake", "次の?パネルの絵")},
    {"CbBgm1", QT_TRANSLATE_NOOP("tess::FormMake", "通常時BGMを試聴")},
    {"CbBgm2", QT_TRANSLATE_NOOP("tess::FormMake", "完成時BGMを試聴")},
};

const char* const kTabs[] = {
    QT_TRANSLATE_NOOP("tess::FormMake", "パネル(&P)"), QT_TRANSLATE_NOOP("tess::FormMake", "画面(&A)"),
    QT_TRANSLATE_NOOP("tess::FormMake", "BGM(&B)"), QT_TRANSLATE_NOOP("tess::FormMake", "その他(&O)")};
const char* const kBackModes[] = {QT_TRANSLATE_NOOP("tess::FormMake", "自動的に決定"),
                                  QT_TRANSLATE_NOOP("tess::FormMake", "中央に表示"),
                                  QT_TRANSLATE_NOOP("tess::FormMake", "そのまま拡大表示"),
                                  QT_TRANSLATE_NOOP("tess::FormMake", "並べて表示")};

// Twips of the window: the tab strip, the frames over its page, the close
// button below it, and the status line below that, as wide as the button.
const QRect kTabTwips(120, 120, 2175, 3015);
const QRect kFrameTwips(240, 720, 1935, 2295);
const QRect kRunTwips(120, 3240, 2175, 495);
constexpr int kStatusTop = 3840;
// A status note is a sentence: the narrow window wraps it onto this many lines.
constexpr int kStatusLines = 3;

// The small surface that shows the blind face: each repaint first asks for
// the face, which arrives through setFace while the paint is under way.
class FacePicture : public QWidget {
  public:
    FacePicture(std::function<void()> painting, QWidget* parent)
        : QWidget(parent), painting_(std::move(painting)) {}
    void setFace(const QImage& face) {
        face_ = face;
        if (!inPaint_) update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        inPaint_ = true;
        painting_();
        inPaint_ = false;
        QPainter p(this);
        p.drawImage(0, 0, face_);
    }

  private:
    std::function<void()> painting_;
    QImage face_;
    bool inPaint_ = false;
};

// The style of the editor's tab strip: tabs with little space around their
// captions, so that the four of them fit the narrow strip.
class SnugTabs : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// A caption in the interface's language; the tables hold the Japanese.
QString Tr(const char* source) {
    return QCoreApplication::translate("tess::FormMake", source);
}

QRect Pixels(const QRect& twips, int tppX, int tppY) {
    return QRect(twips.x() / tppX, twips.y() / tppY, twips.width() / tppX, twips.height() / tppY);
}

} // namespace

FormMake::FormMake(std::function<void(const QString&)> sink, QWidget* parent)
    : FramedToolWindow(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowMinimizeButtonHint),
      send_(std::move(sink)) {
    setObjectName(QStringLiteral("FormMake"));
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("tess::FormMake", "編集")));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    build();
}

void FormMake::build() {
    tabs_ = new QTabWidget(this);
    auto* snug = new SnugTabs;
    snug->setParent(tabs_);
    tabs_->tabBar()->setStyle(snug);
    tabs_->setObjectName(QStringLiteral("TabMake"));
    for (const char* t : kTabs)
        tabs_->addTab(new QWidget(tabs_), Tr(t));
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { send_(make_cmd::Tab); });
    for (int i = 0; i < int(frames_.size()); ++i) {
        frames_[i] = new QWidget(this);
        frames_[i]->setObjectName(QStringLiteral("Frames(%1)").arg(i));
    }
    QLabel* waitingForBuddy = nullptr;
    QString spokenCaption; // of the last caption in the frame, until a control takes it
    for (const ControlRow& c : kControls) {
        QWidget* parent = frames_[c.frame];
        const QString caption = Tr(c.caption);
        const QString command = c.command ? QString::fromLatin1(c.command) : QString();
        QWidget* w = nullptr;
        switch (c.kind) {
        case Kind::Label:
        case Kind::Value: {
            auto* label = new FocusLabel(caption, parent);
            if (c.kind == Kind::Value) {
                label->setFrameShape(QFrame::Box);
                label->setAlignment(Qt::AlignCenter);
            } else {
                if (caption.contains(QLatin1Char('&'))) waitingForBuddy = label;
                spokenCaption = SpokenCaption(caption);
                label->setAccessibleName(spokenCaption);
            }
            w = label;
            break;
        }
        case Kind::Button:
        case Kind::Toggle: {
            auto* button = new QPushButton(caption, parent);
            button->setCheckable(c.kind == Kind::Toggle);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, command] { send_(command); });
            w = button;
            break;
        }
        case Kind::Check: {
            auto* box = new QCheckBox(caption, parent);
            connect(box, &QCheckBox::clicked, this, [this, command] { send_(command); });
            w = box;
            break;
        }
        case Kind::List: {
            auto* list = new QComboBox(parent);
            // Every choice, also of the entry already shown: choosing "その他"
            // again opens its dialog again.
            connect(list, &QComboBox::activated, this, [this, command] { send_(command); });
            w = list;
            break;
        }
        case Kind::Swatch:
            w = new ColorSwatch([this, command] { send_(command); }, ColorSwatch::Click::OnRelease, parent);
            break;
        case Kind::Face:
            w = new FacePicture([this, command] { send_(command); }, parent);
            break;
        }
        // A label's access key moves to the control after it.
        if (waitingForBuddy && w != waitingForBuddy) {
            waitingForBuddy->setBuddy(w);
            waitingForBuddy = nullptr;
        }
        w->setObjectName(QString::fromLatin1(c.name));
        controls_.insert(w->objectName(), w);
        if (c.kind != Kind::Label && c.kind != Kind::Value) {
            const auto named = std::find_if(std::begin(kSpokenNames), std::end(kSpokenNames),
                                            [&c](const auto& n) { return qstrcmp(n.first, c.name) == 0; });
            if (named != std::end(kSpokenNames))
                w->setAccessibleName(Tr(named->second));
            else if (!spokenCaption.isEmpty())
                w->setAccessibleName(spokenCaption);
            spokenCaption.clear();
        }
    }
    run_ = new QPushButton(Tr(QT_TRANSLATE_NOOP("tess::FormMake", "閉じる(&C)")), this);
    run_->setObjectName(QStringLiteral("CbRun"));
    connect(run_, &QPushButton::clicked, this, [this] { send_(make_cmd::Run); });
    controls_.insert(run_->objectName(), run_);
    status_ = new QLabel(this);
    status_->setObjectName(form_make::LbStatus);
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status_->setAccessibleName(Tr(QT_TRANSLATE_NOOP("tess::FormMake", "状態")));
    controls_.insert(status_->objectName(), status_);
    // The tab strip is read as the name of the page it shows.
    for (int i = 0; i < tabs_->count(); ++i)
        tabs_->tabBar()->setAccessibleTabName(i, SpokenCaption(tabs_->tabText(i)));
    NameButtonsByCaption(*this);
    // The frames lie over the tab strip's page rather than in it, so the strip
    // does not see Ctrl+Tab pressed on their controls; the window turns the
    // page for them as the strip does for itself, and leaves the focus on the
    // strip.
    const std::pair<QKeyCombination, int> turns[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                     {Qt::CTRL | Qt::Key_PageDown, 1},
                                                     {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                     {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                                                     {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& [keys, step] : turns)
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, [this, step = step] {
            tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() + step) % tabs_->count());
            tabs_->tabBar()->setFocus(Qt::TabFocusReason);
        });
    // The author's steps back and forward, wherever the focus is in the window.
    for (const auto& [keys, command] :
         {std::pair{"Ctrl+Z", make_cmd::Undo}, std::pair{"Ctrl+Y", make_cmd::Redo},
          std::pair{"Ctrl+Shift+Z", make_cmd::Redo}})
        connect(new QShortcut(QKeySequence(QString::fromLatin1(keys)), this), &QShortcut::activated, this,
                [this, command] { send_(command); });
}

QWidget* FormMake::control(const QString& name) const {
    return controls_.value(name);
}

void FormMake::create(int tppX, int tppY) {
    // The strip widens where the font needs more room than the tabled width
    // for all four tabs to show.
    ensurePolished();
    tabs_->tabBar()->ensurePolished();
    QRect tabs = Pixels(kTabTwips, tppX, tppY);
    tabs.setWidth(std::max(tabs.width(), tabs_->tabBar()->sizeHint().width() + 4));
    tabs_->setGeometry(tabs);
    tabs_->setCurrentIndex(0);
    for (QWidget* frame : frames_)
        frame->setGeometry(Pixels(kFrameTwips, tppX, tppY));
    for (const ControlRow& c : kControls) {
        QWidget* w = control(QString::fromLatin1(c.name));
        w->setGeometry(Pixels(QRect(c.left, c.top, c.width, c.height), tppX, tppY));
        w->setEnabled(true);
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(false);
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            list->clear();
            if (list->objectName() == QStringLiteral("CmbBackMode"))
                for (const char* m : kBackModes)
                    list->addItem(Tr(m));
            list->setCurrentIndex(-1);
        }
    }
    // The close button spans the strip, however wide the tabs made it.
    QRect run = Pixels(kRunTwips, tppX, tppY);
    run.setWidth(tabs.width());
    run_->setGeometry(run);
    run_->setEnabled(true);
    status_->setGeometry(run.left(), kStatusTop / tppY, run.width(),
                         kStatusLines * status_->fontMetrics().lineSpacing());
    plainHeight_ = (kRunTwips.bottom() + 1 + 120) / tppY;
    noteHeight_ = status_->geometry().bottom() + 1 + 120 / tppY;
    showStatus(QString());
    setFixedWidth(tabs.right() + 1 + 120 / tppX);
}

// The window keeps its own size while there is nothing to tell, and grows
// by the status line, with 120 twips below it, only while a note shows.
void FormMake::showStatus(const QString& note) {
    status_->setText(note);
    status_->setVisible(!note.isEmpty());
    setFixedHeight(note.isEmpty() ? plainHeight_ : noteHeight_);
}

bool FormMake::isOpen() const {
    return isVisible();
}

void FormMake::setInnerWidth(int width) {
    setFixedWidth(width);
}

QRect FormMake::tabRect() const {
    return tabs_->geometry();
}

int FormMake::currentTab() const {
    return tabs_->currentIndex();
}

void FormMake::setCurrentTab(int tab) {
    tabs_->setCurrentIndex(tab);
}

void FormMake::setFrameVisible(int frame, bool visible) {
    frames_[frame]->setVisible(visible);
}

void FormMake::setText(const QString& name, const QString& text) {
    if (name == form_make::LbStatus)
        showStatus(text);
    else if (auto* label = qobject_cast<QLabel*>(control(name)))
        label->setText(text);
}

void FormMake::setEnabled(const QString& name, bool enabled) {
    if (QWidget* w = control(name)) w->setEnabled(enabled);
}

void FormMake::setChecked(const QString& name, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(control(name))) b->setChecked(checked);
}

bool FormMake::isChecked(const QString& name) const {
    auto* b = qobject_cast<QAbstractButton*>(control(name));
    return b && b->isChecked();
}

void FormMake::setColor(const QString& name, std::int32_t bgr) {
    if (auto* swatch = dynamic_cast<ColorSwatch*>(control(name)))
        swatch->fill(QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
}

void FormMake::setListEntries(const QString& name, const QStringList& texts, int selected) {
    if (auto* list = qobject_cast<QComboBox*>(control(name))) {
        list->clear();
        list->addItems(texts);
        list->setCurrentIndex(selected);
    }
}

void FormMake::selectListEntry(const QString& name, int index) {
    if (auto* list = qobject_cast<QComboBox*>(control(name))) list->setCurrentIndex(index);
}

int FormMake::selectedListEntry(const QString& name) const {
    auto* list = qobject_cast<QComboBox*>(control(name));
    return list ? list->currentIndex() : -1;
}

void FormMake::setBlindFace(const QImage& face) {
    if (auto* picture = dynamic_cast<FacePicture*>(control(QStringLiteral("PicBlind"))))
        picture->setFace(face);
}

void FormMake::closeEvent(QCloseEvent* e) {
    // Only the title bar's close arrives here; the editor closes the window
    // by hiding it.
    send_(make_cmd::Run);
    // The editor hides the window when it goes; a question about unsaved
    // edits answered キャンセル keeps it.
    e->setAccepted(!isVisible());
}

void FormMake::keyPressEvent(QKeyEvent* e) {
    if (PressFocusedButton(*this, *e)) return;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        run_->click();
        break;
    default:
        QWidget::keyPressEvent(e);
    }
}

} // namespace tess
