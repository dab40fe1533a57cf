#include "editor/MessageEditor.h"

#include "base/MessageKeys.h"
#include "board/Arith.h"
#include "document/Cp932.h"
#include "document/PuzzleFormat.h"
#include "editor/CommandNames.h"
#include "editor/ControlNames.h"

namespace tess {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 72;

// Counted for each character a puzzle file cannot hold: it takes two bytes of
// code page 932, as nearly every character that would be typed in its place.
const QChar kStandIn(u'〓');

using Ranges = QList<QPair<int, int>>;

// Where an edit changed the text box: from `start`, `removed` characters of
// the text before it gave way to `added` characters of the text after it.
// Everything before and after is as it was, and no pair of surrogates is cut.
struct Stretch {
    qsizetype start, removed, added;
};

Stretch ChangedStretch(const QString& before, const QString& after) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    if (start > 0 && before.at(start - 1).isHighSurrogate()) --start;
    qsizetype tail = 0;
    while (tail < shorter - start && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (tail > 0 && after.at(after.size() - tail).isLowSurrogate()) --tail;
    return {start, before.size() - start - tail, after.size() - start - tail};
}

// The ranges moved `by` characters along.
Ranges Shifted(Ranges ranges, qsizetype by) {
    for (auto& range : ranges)
        range.first += int(by);
    return ranges;
}

// The bytes the characters from..to of a text box take in a puzzle file, or
// any number above kMaxMessageBytes when they take more. `unheld` are the
// places in the text of the characters a puzzle file cannot hold.
qsizetype StoredBytes(const QString& box, const Ranges& unheld, qsizetype from, qsizetype to) {
    QString stored;
    stored.reserve(to - from);
    for (const auto& [start, length] : unheld) {
        if (start < from || start >= to) continue;
        stored += QStringView(box).sliced(from, start - from);
        stored += kStandIn;
        from = start + length;
    }
    stored += QStringView(box).sliced(from, to - from);
    return StoredMessageBytes(MessageFromBoxText(stored));
}

// How long a start of the text takes at most `room` bytes, cutting no pair of
// surrogates.
qsizetype LongestFitting(const QString& text, const Ranges& unheld, qsizetype room) {
    const auto whole = [&](qsizetype length) {
        const bool cutsPair = length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate();
        return cutsPair ? length - 1 : length;
    };
    const auto fits = [&](qsizetype length) { return StoredBytes(text, unheld, 0, whole(length)) <= room; };
    if (fits(text.size())) return text.size();
    qsizetype low = 0, high = text.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return whole(low);
}

} // namespace

QString MessageFromBoxText(const QString& boxText) {
    QString message = boxText;
    return message.replace(kLf, kCrLf);
}

QString BoxTextFromMessage(const QString& message) {
    QString box = message;
    return box.replace(kCrLf, kLf);
}

MessageEditor::MessageEditor(MessageEditorHost& host)
    : ToolWindowController(host, WhenMinimized::KeepTop), host_(host) {}

void MessageEditor::bringToFront() {
    window().bringToFront();
}

void MessageEditor::command(const QString& command) {
    PuzzleSettings& s = host_.settings();
    if (command == text_cmd::Init) {
        init();
    } else if (command == text_cmd::Start) {
        SetNewMessageDefaults(s);
    } else if (command == text_cmd::Open) {
        open();
    } else if (command == text_cmd::Text) {
        textChanged();
    } else if (command == text_cmd::Font) {
        chooseFont();
    } else if (command == text_cmd::Pos1) {
        s.TextPos1 = window().selectedListEntry(form_text::CmbPos1);
        host_.paint();
    } else if (command == text_cmd::Pos2) {
        s.TextPos2 = window().selectedListEntry(form_text::CmbPos2);
        host_.paint();
    } else if (command == text_cmd::Pattern) {
        s.TextPattern = window().selectedListEntry(form_text::CmbPattern);
        host_.paint();
        applyEnablingRule();
    } else if (command == text_cmd::Trim) {
        s.TextTrim = window().isChecked(form_text::CkTrim) ? 1 : 0;
        host_.paint();
    } else if (command == text_cmd::C1) {
        chooseColor(s.TextColor1, form_text::LbColor1);
    } else if (command == text_cmd::C2) {
        chooseColor(s.TextColor2, form_text::LbColor2);
    } else if (command == text_cmd::Make) {
        close();
        host_.makeMain(make_cmd::Open);
    } else if (command == text_cmd::Close) {
        close();
    }
}

// The window starts left of the main window, as far as the screen allows.
void MessageEditor::init() {
    const QPoint main = host_.savedMainWindowPlace();
    setPlace(QRect(std::max(0, main.x() - 4800), main.y(), 4800, 3840));
}

void MessageEditor::open() {
    PuzzleSettings& s = host_.settings();
    s.TextFlg = true;
    // Sized first, so that the place keeps the whole of it on the screen.
    window().resizeTo(pixels(windowPlace()).size());
    moveToPlace();
    {
        const BusyGuard busy = quiet();
        box_ = BoxTextFromMessage(s.MessageText);
        window().setText(box_);
        // A value from a file outside a list selects nothing and stays in
        // force until the author picks an entry.
        const auto entry = [](int value, int count) { return value >= 0 && value < count ? value : -1; };
        window().selectListEntry(form_text::CmbPos1, entry(s.TextPos1, 3));
        window().selectListEntry(form_text::CmbPos2, entry(s.TextPos2, 3));
        window().selectListEntry(form_text::CmbPattern, entry(s.TextPattern, 4));
        window().setChecked(form_text::CkTrim, s.TextTrim != 0);
        window().setColor(form_text::LbColor1, s.TextColor1);
        window().setColor(form_text::LbColor2, s.TextColor2);
        applyEnablingRule();
        unheld_ = Cp932UnheldRanges(box_);
        window().markUnsaveable(unheld_);
    }
    host_.paint();
    window().showWindow();
}

void MessageEditor::close() {
    closeAndRemember();
}

// Only what the edit changed is looked at afresh; the rest of the text is as
// the last command left it. Characters an input method types under a code
// point the puzzle file would write as another are put right in the box
// itself, so that what the author sees is what will be saved. An edit that
// would take the message past the most a puzzle file may carry keeps only as
// much of what it brings, from its start, as fits, since the puzzle could not
// be saved otherwise.
void MessageEditor::textChanged() {
    const QString typed = window().text();
    const Stretch edit = ChangedStretch(box_, typed);
    const qsizetype after = edit.start + edit.added;
    QString added = MendForCp932(typed.sliced(edit.start, edit.added));
    const Ranges addedUnheld = Cp932UnheldRanges(added);
    const auto startingFrom = [this](qsizetype at) {
        return std::find_if(unheld_.cbegin(), unheld_.cend(), [at](const auto& r) { return r.first >= at; });
    };
    const Ranges before(unheld_.cbegin(), startingFrom(edit.start));
    const Ranges rest =
        Shifted(Ranges(startingFrom(edit.start + edit.removed), unheld_.cend()), edit.added - edit.removed);
    const qsizetype room = kMaxMessageBytes - StoredBytes(typed, before, 0, edit.start) -
                           StoredBytes(typed, rest, after, typed.size());
    added.truncate(LongestFitting(added, addedUnheld, room));

    const QString box = typed.left(edit.start) + added + typed.sliced(after);
    if (box != typed) {
        const BusyGuard busy = quiet();
        window().amendText(box);
    }
    Ranges unheld = before;
    for (const auto& range : addedUnheld)
        if (range.first < added.size()) unheld.append(Shifted({range}, edit.start));
    unheld += Shifted(rest, added.size() - edit.added);
    box_ = box;
    host_.settings().MessageText = MessageFromBoxText(box);
    if (unheld != unheld_) {
        unheld_ = unheld;
        window().markUnsaveable(unheld_);
    }
    host_.paint();
}

void MessageEditor::chooseFont() {
    PuzzleSettings& s = host_.settings();
    while (host_.showCommonDialog(DialogKind::Font)) {
        const FontChoice& f = host_.dialogAnswer().font;
        if (f.size >= kSmallestFont && f.size <= kLargestFont) {
            s.FontName = f.name;
            s.FontSize = int(RoundHalfEven(f.size));
            s.FontBold = f.bold;
            s.FontItalic = f.italic;
            host_.paint();
            return;
        }
        host_.showMessage(msg::Font);
    }
}

void MessageEditor::chooseColor(std::int32_t& color, const QString& swatch) {
    if (!host_.chooseColor(color)) return;
    window().setColor(swatch, color);
    host_.paint();
}

// 標準 draws no edges, so their thickness means nothing; 立体 takes its edge
// tones from colour 1, so colour 2 is used by 影つき and ふちどり alone.
void MessageEditor::applyEnablingRule() {
    const int pattern = host_.settings().TextPattern;
    const bool colour2 = pattern == 1 || pattern == 2;
    window().setEnabled(form_text::CkTrim, pattern != 0);
    window().setEnabled(form_text::LbColor2, colour2);
    window().setEnabled(form_text::LbColor2Title, colour2);
}

} // namespace tess
