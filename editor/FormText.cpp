#include "editor/FormText.h"

#include "document/PuzzleFormat.h"
#include "editor/CommandNames.h"
#include "editor/FocusLabel.h"
#include "editor/KeyboardControls.h"
#include "surface/Surface.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace tess {

namespace {

// A caption in the interface's language, from its Japanese.
QString Tr(const char* source) {
    return QCoreApplication::translate("tess::FormText", source);
}

// A list whose widest entry needs more room than its field shows grows to
// the left, into what its label's caption leaves free; the label gives that
// room up. Entries that fit, as the Japanese ones do, keep the tabled places.
void WidenIntoLabel(QComboBox* list, QLabel* label) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QRect field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    if (widest <= field.width()) return;
    // The style draws the entry inside the field with margins of its own,
    // which the list's size hint counts.
    const int needed = std::max(widest - field.width(), list->sizeHint().width() - list->width());
    const int gap = label->fontMetrics().averageCharWidth();
    const int caption = label->fontMetrics().horizontalAdvance(QString(label->text()).remove(u'&'));
    const int left = std::max(list->x() - needed, label->x() + caption + gap);
    if (left >= list->x()) return;
    list->setGeometry(list->geometry().adjusted(left - list->x(), 0, 0, 0));
    label->resize(left - label->x(), label->height());
}

constexpr int kSmallestWidth = 4800; // twips, outer
constexpr int kSmallestHeight = 3840;

// Longer than any line of the text box, and short enough that wrapping it a
// word at a time costs next to nothing.
constexpr qsizetype kLongRun = 1024;

// The most marks of characters a puzzle file cannot hold shown at once.
constexpr qsizetype kMostMarks = 1000;

// The most characters between two places where a line may break.
qsizetype LongestUnbrokenRun(const QString& text) {
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype longest = 0, last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return longest;
}

// The text box of the message, quick with the longest message. Qt wraps a run
// of characters that has no place to break and is longer than a line by
// searching the rest of the run again for every line it fills: seconds for a
// run of tens of thousands of characters, on every change. Such a run breaks
// anywhere however the box wraps, so while the text holds one, every line
// breaks anywhere; the document tells of a change before laying the text out,
// so the wrapping is switched in time. A paste or a drop brings no more
// characters than a message can hold, as each takes at least one byte of the
// puzzle file, so that a huge clipboard is not laid out only to be cut back.
class MessageTextBox : public QPlainTextEdit {
  public:
    explicit MessageTextBox(QWidget* parent) : QPlainTextEdit(parent) {
        // A message is written left to right. Told nothing, Qt looks through
        // a line for its first letter each time it places a cursor or a mark,
        // through the whole of a long line that has none.
        QTextOption option = document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        document()->setDefaultTextOption(option);
        connect(document(), &QTextDocument::contentsChange, this, [this] { wrapForLongRuns(); });
    }

  protected:
    void insertFromMimeData(const QMimeData* source) override {
        const QTextCursor c = textCursor();
        const qsizetype staying = document()->characterCount() - 1 - (c.selectionEnd() - c.selectionStart());
        QString text = source->text();
        const qsizetype room = std::max<qsizetype>(0, kMaxMessageBytes - staying);
        if (text.size() <= room) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        text.truncate(room);
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        QMimeData cut;
        cut.setText(text);
        QPlainTextEdit::insertFromMimeData(&cut);
    }

  private:
    void wrapForLongRuns() {
        const QTextOption::WrapMode mode = LongestUnbrokenRun(toPlainText()) > kLongRun
                                               ? QTextOption::WrapAnywhere
                                               : QTextOption::WrapAtWordBoundaryOrAnywhere;
        if (wordWrapMode() != mode) setWordWrapMode(mode);
    }
};

} // namespace

FormText::FormText(std::function<void(const QString&)> send, QSize twipsPerPixel, QWidget* parent)
    : FramedToolWindow(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint),
      send_(std::move(send)), twipsPerPixel_(twipsPerPixel.expandedTo(QSize(1, 1))),
      txText_(new MessageTextBox(this)), frText_(new QWidget(this)) {
    setObjectName(QStringLiteral("FormText"));
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("tess::FormText", "メッセージ編集")));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    buildControls();
    keepSmallestSize();
    resize(minimumSize());
}

// The smallest size is the outer one, so the inside's depends on the frame.
void FormText::keepSmallestSize() {
    setMinimumSize(smallestOuterSize().shrunkBy(frameWidths()));
}

void FormText::frameChanged() {
    keepSmallestSize();
}

QRect FormText::twips(int left, int top, int width, int height) const {
    const int x = twipsPerPixel_.width(), y = twipsPerPixel_.height();
    return QRect(left / x, top / y, width / x, height / y);
}

QSize FormText::smallestOuterSize() const {
    return twips(0, 0, kSmallestWidth, kSmallestHeight).size();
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
    auto* font = new QPushButton(Tr(QT_TRANSLATE_NOOP("tess::FormText", "フォント(&F)")), frText_);
    place(font, "CbFont", twips(120, 120, 1815, 495));
    const auto list = [&](const char* name, QRect at, std::initializer_list<const char*> entries) {
        auto* c = new QComboBox(frText_);
        for (const char* entry : entries)
            c->addItem(Tr(entry));
        place(c, name, at);
        return c;
    };
    const auto label = [&](const char* name, const QString& caption, QRect at, QWidget* buddy) {
        auto* l = new FocusLabel(caption, frText_);
        l->setBuddy(buddy);
        l->setAccessibleName(SpokenCaption(caption));
        buddy->setAccessibleName(l->accessibleName());
        place(l, name, at);
        if (auto* list = qobject_cast<QComboBox*>(buddy)) WidenIntoLabel(list, l);
        return l;
    };
    auto* pos1 = list("CmbPos1", twips(1080, 720, 855, 300),
                      {QT_TRANSLATE_NOOP("tess::FormText", "左"), QT_TRANSLATE_NOOP("tess::FormText", "中"),
                       QT_TRANSLATE_NOOP("tess::FormText", "右")});
    label("LbPos1", Tr(QT_TRANSLATE_NOOP("tess::FormText", "横位置(&A):")), twips(120, 750, 975, 255), pos1);
    auto* pos2 = list("CmbPos2", twips(1080, 1080, 855, 300),
                      {QT_TRANSLATE_NOOP("tess::FormText", "上"), QT_TRANSLATE_NOOP("tess::FormText", "中"),
                       QT_TRANSLATE_NOOP("tess::FormText", "下")});
    label("LbPos2", Tr(QT_TRANSLATE_NOOP("tess::FormText", "縦位置(&P):")), twips(120, 1110, 975, 255), pos2);
    auto* pattern =
        list("CmbPattern", twips(840, 1440, 1095, 300),
             {QT_TRANSLATE_NOOP("tess::FormText", "標準"), QT_TRANSLATE_NOOP("tess::FormText", "影つき"),
              QT_TRANSLATE_NOOP("tess::FormText", "ふちどり"), QT_TRANSLATE_NOOP("tess::FormText", "立体")});
    label("LbPattern", Tr(QT_TRANSLATE_NOOP("tess::FormText", "表示(&V):")), twips(120, 1470, 735, 255),
          pattern);
    auto* trim = new QCheckBox(Tr(QT_TRANSLATE_NOOP("tess::FormText", "ふちどりを太く(&T)")), frText_);
    place(trim, "CkTrim", twips(120, 1800, 1695, 255));
    const auto swatch = [&](const char* name, QLatin1String command, QRect at) {
        auto* s = new ColorSwatch([this, command] { send_(QString(command)); }, ColorSwatch::Click::OnPress,
                                  frText_);
        s->setCursor(Qt::PointingHandCursor);
        return place(s, name, at);
    };
    label("LbColor1Title", Tr(QT_TRANSLATE_NOOP("tess::FormText", "色(1):")), twips(120, 2190, 615, 255),
          swatch("LbColor1", text_cmd::C1, twips(840, 2160, 1095, 255)));
    label("LbColor2Title", Tr(QT_TRANSLATE_NOOP("tess::FormText", "色(2):")), twips(120, 2550, 615, 255),
          swatch("LbColor2", text_cmd::C2, twips(840, 2520, 1095, 255)));
    auto* close = new QPushButton(Tr(QT_TRANSLATE_NOOP("tess::FormText", "閉じる(&C)")), frText_);
    place(close, "CbClose", twips(120, 2880, 1815, 495));

    const auto sends = [this](QLatin1String command) { return [this, command] { send_(QString(command)); }; };
    connect(txText_, &QPlainTextEdit::textChanged, this, sends(text_cmd::Text));
    connect(font, &QPushButton::clicked, this, sends(text_cmd::Font));
    // Every choice of an entry, also of the one already shown.
    connect(pos1, &QComboBox::activated, this, sends(text_cmd::Pos1));
    connect(pos2, &QComboBox::activated, this, sends(text_cmd::Pos2));
    connect(pattern, &QComboBox::activated, this, sends(text_cmd::Pattern));
    connect(trim, &QCheckBox::toggled, this, sends(text_cmd::Trim));
    connect(close, &QPushButton::clicked, this, sends(text_cmd::Make));
    txText_->setAccessibleName(Tr(QT_TRANSLATE_NOOP("tess::FormText", "メッセージ")));
    NameButtonsByCaption(*this);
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

void FormText::keyPressEvent(QKeyEvent* e) {
    if (!PressFocusedButton(*this, *e)) QWidget::keyPressEvent(e);
}

void FormText::closeEvent(QCloseEvent* e) {
    // The command closes the window itself, unless it is busy and refuses.
    e->ignore();
    send_(text_cmd::Make);
}

void FormText::resizeTo(QSize outer) {
    keepSmallestSize();
    resizeOuter(outer);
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

// The edit is taken back and made again as the text has it: a correction
// made on top of it would be a step of its own, whose undo brings back what
// the correction took away, only to be corrected again. Qt keeps typed keys
// that follow each other as one step, which is taken back and made again
// whole.
void FormText::amendText(const QString& text) {
    QTextDocument* document = txText_->document();
    if (document->isUndoAvailable()) document->undo();
    const QString now = txText_->toPlainText();
    if (now == text) return; // the edit is refused whole; the caret stays where it was made
    const qsizetype shorter = std::min(now.size(), text.size());
    qsizetype start = 0;
    while (start < shorter && now.at(start) == text.at(start))
        ++start;
    qsizetype tail = 0;
    while (tail < shorter - start && now.at(now.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    QTextCursor c(document);
    c.setPosition(int(start));
    c.setPosition(int(now.size() - tail), QTextCursor::KeepAnchor);
    c.beginEditBlock();
    c.insertText(text.sliced(start, text.size() - tail - start));
    c.endEditBlock();
    txText_->setTextCursor(c);
}

// Characters next to each other share one mark, as they look the same marked
// one by one. Each mark costs the box a cursor to keep in place, and placing
// one takes time in the length of its paragraph, so beyond the first
// kMostMarks the characters are not marked: by then the author knows.
void FormText::markUnsaveable(const QList<QPair<int, int>>& ranges) {
    QList<QPair<int, int>> joined;
    for (const auto& [start, length] : ranges) {
        if (!joined.isEmpty() && joined.back().first + joined.back().second == start)
            joined.back().second += length;
        else if (joined.size() < kMostMarks)
            joined.append({start, length});
        else
            break;
    }
    QList<QTextEdit::ExtraSelection> marks;
    for (const auto& [start, length] : joined) {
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
                                         : Tr(QT_TRANSLATE_NOOP("tess::FormText",
                                                                "赤い文字はパズルファイルに保存できません")));
}

int FormText::selectedListEntry(const QString& list) const {
    const auto* c = findChild<QComboBox*>(list);
    return c ? c->currentIndex() : -1;
}

void FormText::selectListEntry(const QString& list, int index) {
    if (auto* c = findChild<QComboBox*>(list)) c->setCurrentIndex(index);
}

bool FormText::isChecked(const QString& box) const {
    const auto* b = findChild<QCheckBox*>(box);
    return b && b->isChecked();
}

void FormText::setChecked(const QString& box, bool on) {
    if (auto* b = findChild<QCheckBox*>(box)) b->setChecked(on);
}

void FormText::setEnabled(const QString& control, bool on) {
    if (auto* w = findChild<QWidget*>(control)) w->setEnabled(on);
}

void FormText::setColor(const QString& swatch, std::int32_t bgr) {
    if (auto* s = dynamic_cast<ColorSwatch*>(findChild<QFrame*>(swatch))) s->fill(ColorFromBgr(bgr));
}

} // namespace tess
