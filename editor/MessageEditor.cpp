#include "editor/MessageEditor.h"

#include "board/Arith.h"
#include "document/Cp932.h"

namespace tess {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 72;

// Standing in while no window is attached, so that the commands need no test
// for one.
class NoTextWindow : public TextWindowPort {
  public:
    QRect outerRect() const override { return {}; }
    void setOuterRect(const QRect&) override {}
    bool isMinimized() const override { return false; }
    void showWindow() override {}
    void closeWindow() override {}
    void bringToFront() override {}
    QString text() const override { return {}; }
    void setText(const QString&) override {}
    void markUnsaveable(const QList<QPair<int, int>>&) override {}
    int selected(const QString&) const override { return -1; }
    void select(const QString&, int) override {}
    bool checked(const QString&) const override { return false; }
    void setChecked(const QString&, bool) override {}
    void setEnabled(const QString&, bool) override {}
    void fillColor(const QString&, std::int32_t) override {}
};

NoTextWindow& NoWindow() {
    static NoTextWindow none;
    return none;
}

// Sets Busy for as long as it lives, so that the change events of controls
// the commands fill themselves do not come back as commands.
class BusyScope {
  public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

} // namespace

QString MessageFromBoxText(const QString& boxText) {
    QString message = boxText;
    return message.replace(kLf, kCrLf);
}

QString BoxTextFromMessage(const QString& message) {
    QString box = message;
    return box.replace(kCrLf, kLf);
}

MessageEditor::MessageEditor(MessageEditorHost& host) : host_(host) {}

void MessageEditor::setWindow(TextWindowPort* window) {
    window_.set(window);
}

void MessageEditor::setWindowMaker(std::function<TextWindowPort*()> make) {
    window_.setMaker(std::move(make));
}

TextWindowPort* MessageEditor::window() {
    TextWindowPort* window = window_.get();
    return window ? window : &NoWindow();
}

void MessageEditor::bringToFront() {
    window()->bringToFront();
}

void MessageEditor::command(const QString& command) {
    PuzzleSettings& s = host_.settings();
    if (command == QStringLiteral("Init")) {
        init();
    } else if (command == QStringLiteral("Start")) {
        SetNewMessageDefaults(s);
    } else if (command == QStringLiteral("Open")) {
        open();
    } else if (command == QStringLiteral("Text")) {
        textChanged();
    } else if (command == QStringLiteral("Font")) {
        chooseFont();
    } else if (command == QStringLiteral("Pos1")) {
        s.TextPos1 = window()->selected(QStringLiteral("CmbPos1"));
        host_.paint();
    } else if (command == QStringLiteral("Pos2")) {
        s.TextPos2 = window()->selected(QStringLiteral("CmbPos2"));
        host_.paint();
    } else if (command == QStringLiteral("Pattern")) {
        s.TextPattern = window()->selected(QStringLiteral("CmbPattern"));
        host_.paint();
        applyEnablingRule();
    } else if (command == QStringLiteral("Trim")) {
        s.TextTrim = window()->checked(QStringLiteral("CkTrim")) ? 1 : 0;
        host_.paint();
    } else if (command == QStringLiteral("C1")) {
        chooseColor(s.TextColor1, QStringLiteral("LbColor1"));
    } else if (command == QStringLiteral("C2")) {
        chooseColor(s.TextColor2, QStringLiteral("LbColor2"));
    } else if (command == QStringLiteral("Make")) {
        close();
        host_.makeMain(QStringLiteral("Open"));
    } else if (command == QStringLiteral("Close")) {
        close();
    }
}

// The window starts left of the main window, as far as the screen allows.
void MessageEditor::init() {
    const QPoint main = host_.savedMainWindowPlace();
    TextEditorWidth = 4800;
    TextEditorHeight = 3840;
    TextEditorLeft = std::max(0, main.x() - 4800);
    TextEditorTop = main.y();
}

void MessageEditor::open() {
    PuzzleSettings& s = host_.settings();
    s.TextFlg = true;
    const int tx = host_.twipsPerPixelX(), ty = host_.twipsPerPixelY();
    window()->setOuterRect(
        QRect(TextEditorLeft / tx, TextEditorTop / ty, TextEditorWidth / tx, TextEditorHeight / ty));
    {
        BusyScope busy(host_.busy());
        window()->setText(BoxTextFromMessage(s.MessageText));
        // A value from a file outside a list selects nothing and stays in
        // force until the author picks an entry.
        const auto entry = [](int value, int count) { return value >= 0 && value < count ? value : -1; };
        window()->select(QStringLiteral("CmbPos1"), entry(s.TextPos1, 3));
        window()->select(QStringLiteral("CmbPos2"), entry(s.TextPos2, 3));
        window()->select(QStringLiteral("CmbPattern"), entry(s.TextPattern, 4));
        window()->setChecked(QStringLiteral("CkTrim"), s.TextTrim != 0);
        window()->fillColor(QStringLiteral("LbColor1"), s.TextColor1);
        window()->fillColor(QStringLiteral("LbColor2"), s.TextColor2);
        applyEnablingRule();
        markUnsaveable();
    }
    host_.paint();
    window()->showWindow();
}

void MessageEditor::close() {
    if (window()->isMinimized()) {
        TextEditorLeft = -1;
    } else {
        const QRect r = window()->outerRect();
        const int tx = host_.twipsPerPixelX(), ty = host_.twipsPerPixelY();
        TextEditorLeft = r.x() * tx;
        TextEditorTop = r.y() * ty;
        TextEditorWidth = r.width() * tx;
        TextEditorHeight = r.height() * ty;
    }
    BusyScope busy(host_.busy());
    window()->closeWindow();
}

// Characters an input method types under a code point the puzzle file would
// write as another are put right in the box itself, so that what the author
// sees is what will be saved.
void MessageEditor::textChanged() {
    const QString typed = window()->text();
    const QString mended = MendForCp932(typed);
    if (mended != typed) {
        BusyScope busy(host_.busy());
        window()->setText(mended);
    }
    host_.settings().MessageText = MessageFromBoxText(mended);
    markUnsaveable();
    host_.paint();
}

void MessageEditor::markUnsaveable() {
    window()->markUnsaveable(Cp932UnheldRanges(BoxTextFromMessage(host_.settings().MessageText)));
}

void MessageEditor::chooseFont() {
    PuzzleSettings& s = host_.settings();
    while (host_.showCommonDialog(QStringLiteral("Font"))) {
        const FontChoice& f = host_.dialog().font;
        if (f.size >= kSmallestFont && f.size <= kLargestFont) {
            s.FontName = f.name;
            s.FontSize = int(roundHalfEven(f.size));
            s.FontBold = f.bold;
            s.FontItalic = f.italic;
            host_.paint();
            return;
        }
        host_.showMessage(QStringLiteral("Font"));
    }
}

void MessageEditor::chooseColor(std::int32_t& color, const QString& swatch) {
    host_.dialog().color = color;
    if (!host_.showCommonDialog(QStringLiteral("Color"))) return;
    color = host_.dialog().color;
    window()->fillColor(swatch, color);
    host_.paint();
}

// 標準 draws no edges, so their thickness means nothing; 立体 takes its edge
// tones from colour 1, so colour 2 is used by 影つき and ふちどり alone.
void MessageEditor::applyEnablingRule() {
    const int pattern = host_.settings().TextPattern;
    const bool colour2 = pattern == 1 || pattern == 2;
    window()->setEnabled(QStringLiteral("CkTrim"), pattern != 0);
    window()->setEnabled(QStringLiteral("LbColor2"), colour2);
    window()->setEnabled(QStringLiteral("LbColor2Title"), colour2);
}

} // namespace tess
