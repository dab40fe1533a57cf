#include "editor/FormText.h"

#include "app/surface/Surface.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>

namespace tess {

namespace {

constexpr int kSmallestWidth = 4800; // twips, outer
constexpr int kSmallestHeight = 3840;

// A bordered label filled with a colour, which sends its command when clicked.
class ColorSwatch : public QFrame {
  public:
    ColorSwatch(std::function<void()> clicked, QWidget* parent)
        : QFrame(parent), clicked_(std::move(clicked)) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        setCursor(Qt::PointingHandCursor);
    }
    void fill(const QColor& c) {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        QFrame::mousePressEvent(e);
        if (clicked_) clicked_();
    }

  private:
    std::function<void()> clicked_;
};

} // namespace

FormText::FormText(std::function<void(const QString&)> send, QSize twipsPerPixel, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      send_(std::move(send)), twipsPerPixel_(twipsPerPixel.expandedTo(QSize(1, 1))),
      txText_(new QPlainTextEdit(this)), frText_(new QWidget(this)) {
    setObjectName(QStringLiteral("FormText"));
    setWindowTitle(QStringLiteral("メッセージ編集"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    buildControls();
    keepSmallestSize();
    resize(minimumSize());
}

// The frame is known only once the window is on screen.
void FormText::keepSmallestSize() {
    setMinimumSize(smallestOuterSize() - frameSize());
}

QRect FormText::twips(int left, int top, int width, int height) const {
    const int x = twipsPerPixel_.width(), y = twipsPerPixel_.height();
    return QRect(left / x, top / y, width / x, height / y);
}

QSize FormText::smallestOuterSize() const {
    return twips(0, 0, kSmallestWidth, kSmallestHeight).size();
}

QSize FormText::frameSize() const {
    return frameGeometry().size() - geometry().size();
}

void FormText::buildControls() {
    txText_->setObjectName(QStringLiteral("TxText"));
    txText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txText_->setTabChangesFocus(true);
    frText_->setObjectName(QStringLiteral("FrText"));
    frText_->setGeometry(twips(0, 0, 2055, 3375));

    const auto place = [this](QWidget* w, const char* name, QRect at) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(at);
        return w;
    };
    auto* font = new QPushButton(QStringLiteral("フォント(&F)"), frText_);
    place(font, "CbFont", twips(120, 120, 1815, 495));
    const auto list = [&](const char* name, QRect at, const QStringList& entries) {
        auto* c = new QComboBox(frText_);
        c->addItems(entries);
        place(c, name, at);
        return c;
    };
    const auto label = [&](const char* name, const QString& caption, QRect at, QWidget* buddy) {
        auto* l = new QLabel(caption, frText_);
        if (buddy) l->setBuddy(buddy);
        place(l, name, at);
        return l;
    };
    auto* pos1 = list("CmbPos1", twips(1080, 720, 855, 300), {"左", "中", "右"});
    label("LbPos1", QStringLiteral("横位置(&A):"), twips(120, 750, 975, 255), pos1);
    auto* pos2 = list("CmbPos2", twips(1080, 1080, 855, 300), {"上", "中", "下"});
    label("LbPos2", QStringLiteral("縦位置(&P):"), twips(120, 1110, 975, 255), pos2);
    auto* pattern = list("CmbPattern", twips(840, 1440, 1095, 300), {"標準", "影つき", "ふちどり", "立体"});
    label("LbPattern", QStringLiteral("表示(&V):"), twips(120, 1470, 735, 255), pattern);
    auto* trim = new QCheckBox(QStringLiteral("ふちどりを太く(&T)"), frText_);
    place(trim, "CkTrim", twips(120, 1800, 1695, 255));
    label("LbColor1Title", QStringLiteral("色(1):"), twips(120, 2190, 615, 255), nullptr);
    place(new ColorSwatch([this] { send_(QStringLiteral("C1")); }, frText_), "LbColor1",
          twips(840, 2160, 1095, 255));
    label("LbColor2Title", QStringLiteral("色(2):"), twips(120, 2550, 615, 255), nullptr);
    place(new ColorSwatch([this] { send_(QStringLiteral("C2")); }, frText_), "LbColor2",
          twips(840, 2520, 1095, 255));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), frText_);
    place(close, "CbClose", twips(120, 2880, 1815, 495));

    // Connected only now: filling the lists above changed their selection.
    const auto sends = [this](const char* command) {
        return [this, command] { send_(QString::fromLatin1(command)); };
    };
    connect(txText_, &QPlainTextEdit::textChanged, this, sends("Text"));
    connect(font, &QPushButton::clicked, this, sends("Font"));
    connect(pos1, &QComboBox::currentIndexChanged, this, sends("Pos1"));
    connect(pos2, &QComboBox::currentIndexChanged, this, sends("Pos2"));
    connect(pattern, &QComboBox::currentIndexChanged, this, sends("Pattern"));
    connect(trim, &QCheckBox::toggled, this, sends("Trim"));
    connect(close, &QPushButton::clicked, this, sends("Make"));
    // The close button is the window's cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, close, &QPushButton::click);
}

// The control column stays against the right edge and the text box takes
// the rest; a size below the smallest springs back.
void FormText::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (QWidget::isMinimized()) return;
    keepSmallestSize();
    const QSize smallestInner = minimumSize();
    if (width() < smallestInner.width() || height() < smallestInner.height()) {
        resize(size().expandedTo(smallestInner));
        return;
    }
    frText_->move(width() - frText_->width(), 0);
    txText_->setGeometry(0, 0, frText_->x(), height());
}

void FormText::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    keepSmallestSize();
}

void FormText::closeEvent(QCloseEvent* e) {
    // The command closes the window itself, unless it is busy and refuses.
    e->ignore();
    send_(QStringLiteral("Make"));
}

QRect FormText::outerRect() const {
    return frameGeometry();
}

void FormText::setOuterRect(const QRect& outer) {
    keepSmallestSize();
    move(outer.topLeft());
    resize(outer.size() - frameSize());
}

bool FormText::isMinimized() const {
    return QWidget::isMinimized();
}

void FormText::showWindow() {
    show();
    raise();
    activateWindow();
}

void FormText::closeWindow() {
    hide();
}

void FormText::bringToFront() {
    if (QWidget::isMinimized()) QWidget::showNormal();
    raise();
    activateWindow();
}

QString FormText::text() const {
    return txText_->toPlainText();
}

// A change of single characters is made in place, so that the caret stays
// where the author is typing and undo still works.
void FormText::setText(const QString& text) {
    const QString now = txText_->toPlainText();
    if (now.size() != text.size()) {
        txText_->setPlainText(text);
        return;
    }
    QTextCursor c(txText_->document());
    c.beginEditBlock();
    for (int i = 0; i < text.size(); ++i) {
        if (now.at(i) == text.at(i)) continue;
        c.setPosition(i);
        c.setPosition(i + 1, QTextCursor::KeepAnchor);
        c.insertText(text.at(i));
    }
    c.endEditBlock();
}

void FormText::markUnsaveable(const QList<QPair<int, int>>& ranges) {
    QList<QTextEdit::ExtraSelection> marks;
    for (const auto& [start, length] : ranges) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(txText_->document());
        mark.cursor.setPosition(start);
        mark.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        mark.format.setBackground(QColor(0xD0, 0, 0));
        mark.format.setForeground(Qt::white);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(Qt::yellow);
        marks.append(mark);
    }
    txText_->setExtraSelections(marks);
    txText_->setToolTip(ranges.isEmpty() ? QString()
                                         : QStringLiteral("赤い文字はパズルファイルに保存できません"));
}

int FormText::selected(const QString& list) const {
    const auto* c = findChild<QComboBox*>(list);
    return c ? c->currentIndex() : -1;
}

void FormText::select(const QString& list, int index) {
    if (auto* c = findChild<QComboBox*>(list)) c->setCurrentIndex(index);
}

bool FormText::checked(const QString& box) const {
    const auto* b = findChild<QCheckBox*>(box);
    return b && b->isChecked();
}

void FormText::setChecked(const QString& box, bool on) {
    if (auto* b = findChild<QCheckBox*>(box)) b->setChecked(on);
}

void FormText::setEnabled(const QString& control, bool on) {
    if (auto* w = findChild<QWidget*>(control)) w->setEnabled(on);
}

void FormText::fillColor(const QString& swatch, std::int32_t bgr) {
    if (auto* s = dynamic_cast<ColorSwatch*>(findChild<QFrame*>(swatch))) s->fill(colorFromBgr(bgr));
}

} // namespace tess
