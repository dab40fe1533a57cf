/*
 * Builds the font dialog from a family edit and list, a style list, a size edit and list, and a
 * sample label, and keeps them in step through signals. Picking in a list copies its text to the
 * edit beside it; typing in an edit selects the matching row without rewriting what was typed.
 * Every change ends in showSample, which sets the sample to currentFont(). Selections made from
 * code are wrapped in signal blockers, so that a list's handler cannot overwrite an edit or refill
 * the sizes a second time.
 */
#include "app/FontDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace tess {

namespace {

// The four styles in the order of the list: italic, then bold, as bits.
const char* const kStyles[] = {
    QT_TRANSLATE_NOOP("tess::FontDialog", "標準"), QT_TRANSLATE_NOOP("tess::FontDialog", "斜体"),
    QT_TRANSLATE_NOOP("tess::FontDialog", "太字"), QT_TRANSLATE_NOOP("tess::FontDialog", "太字 斜体")};
// The style row is these bits or-ed together: bold italic is 2 | 1 = 3, the fourth entry of
// kStyles.
constexpr int kItalic = 1;
constexpr int kBold = 2;

// Latin and Japanese letters both: a message may be written in either.
const char16_t kSampleText[] = u"AaBbYyZz あぁアァ亜宇";

// Room for a line of the sample at the larger sizes; the largest are cut.
constexpr int kSampleHeight = 90;

// The context is the one the strings were marked with, so the marked texts are found when
// translated.
QString Tr(const char* source) {
    return QCoreApplication::translate("tess::FontDialog", source);
}

// The row whose text is text, ignoring case; -1 when none is.
int RowOf(const QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchFixedString);
    return found.isEmpty() ? -1 : list.row(found.constFirst());
}

} // namespace

FontDialog::FontDialog(QWidget* parent)
    : QDialog(parent), familyEdit_(new QLineEdit(this)), families_(new QListWidget(this)),
      styles_(new QListWidget(this)), sizeEdit_(new QLineEdit(this)), sizes_(new QListWidget(this)),
      sample_(new QLabel(QString::fromUtf16(kSampleText))) {
    setWindowTitle(Tr(QT_TRANSLATE_NOOP("tess::FontDialog", "フォント")));
    familyEdit_->setObjectName(QStringLiteral("FontFamilyEdit"));
    families_->setObjectName(QStringLiteral("FontFamilies"));
    styles_->setObjectName(QStringLiteral("FontStyles"));
    sizeEdit_->setObjectName(QStringLiteral("FontSizeEdit"));
    sizes_->setObjectName(QStringLiteral("FontSizes"));
    sample_->setObjectName(QStringLiteral("FontSample"));

    // Private families are left out of the list.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family)) families_->addItem(family);
    for (const char* style : kStyles)
        styles_->addItem(Tr(style));
    // Empty text or a number outside 1 to 512 is not acceptable input, which disables OK and makes
    // currentFont give size 0.
    sizeEdit_->setValidator(new QIntValidator(1, 512, sizeEdit_));

    // The buddy lets the caption's & letter move focus to the control it names.
    const auto caption = [this](const char* text, QWidget* buddy) {
        auto* label = new QLabel(Tr(text), this);
        label->setBuddy(buddy);
        return label;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(caption(QT_TRANSLATE_NOOP("tess::FontDialog", "フォント名(&F):"), familyEdit_), 0, 0);
    grid->addWidget(caption(QT_TRANSLATE_NOOP("tess::FontDialog", "スタイル(&Y):"), styles_), 0, 1);
    grid->addWidget(caption(QT_TRANSLATE_NOOP("tess::FontDialog", "サイズ(&S):"), sizeEdit_), 0, 2);
    grid->addWidget(familyEdit_, 1, 0);
    grid->addWidget(families_, 2, 0);
    grid->addWidget(styles_, 1, 1, 2, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(sizes_, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto* sampleBox = new QGroupBox(Tr(QT_TRANSLATE_NOOP("tess::FontDialog", "サンプル")), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);
    // A sample wider than the box keeps its start in view.
    sample_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // An ignored horizontal policy keeps a long sample from widening the dialog.
    sample_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    sample_->setFixedHeight(kSampleHeight);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK only while a size is given.
    connect(sizeEdit_, &QLineEdit::textChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(sizeEdit_->hasAcceptableInput());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);

    // setText, unlike typing, does not emit textEdited, so copying the picked family into the edit
    // does not run pickFamilyTyped back.
    connect(families_, &QListWidget::currentRowChanged, this, [this] {
        if (const QListWidgetItem* item = families_->currentItem()) familyEdit_->setText(item->text());
        fillSizes();
        showSample();
    });
    connect(familyEdit_, &QLineEdit::textEdited, this, &FontDialog::pickFamilyTyped);
    connect(styles_, &QListWidget::currentRowChanged, this, &FontDialog::showSample);
    connect(sizes_, &QListWidget::currentRowChanged, this, [this] {
        if (const QListWidgetItem* item = sizes_->currentItem()) sizeEdit_->setText(item->text());
        showSample();
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, &FontDialog::pickSizeTyped);
    resize(520, 420);
}

void FontDialog::setCurrentFont(const QFont& font) {
    int row = RowOf(*families_, font.family());
    // A family the system does not have is shown as the one it draws instead.
    if (row < 0) row = RowOf(*families_, QFontInfo(font).family());
    {
        const QSignalBlocker quiet(families_);
        // Blocked so the family handler does not also fill the sizes and draw the sample; both
        // follow below once the size is known.
        families_->setCurrentRow(row);
    }
    // A listed family is shown as the list spells it; one the system lacks keeps the font's own
    // name.
    familyEdit_->setText(row >= 0 ? families_->item(row)->text() : font.family());
    fillSizes();
    const QSignalBlocker quietStyles(styles_);
    styles_->setCurrentRow((font.italic() ? kItalic : 0) | (font.bold() ? kBold : 0));
    const double size = font.pointSizeF();
    // A font sized in pixels has no point size (pointSizeF is not above 0), so the size is left
    // empty.
    sizeEdit_->setText(size > 0 ? QString::number(qRound(size)) : QString());
    // Selects the listed size and draws the sample once, now that family, style and size are all
    // set.
    pickSizeTyped(sizeEdit_->text());
}

QFont FontDialog::currentFont() const {
    const QListWidgetItem* family = families_->currentItem();
    // With no family row selected, the typed name is used as it stands.
    QFont font(family ? family->text() : familyEdit_->text());
    const int size = sizeEdit_->hasAcceptableInput() ? sizeEdit_->text().toInt() : 0;
    if (size > 0) font.setPointSize(size);
    // No style row (-1) is taken as row 0, neither italic nor bold.
    const int style = std::max(0, styles_->currentRow());
    font.setItalic((style & kItalic) != 0);
    font.setBold((style & kBold) != 0);
    return font;
}

// The first family that begins with what was typed is selected, and the
// typing stays as it is.
void FontDialog::pickFamilyTyped(const QString& typed) {
    const QList<QListWidgetItem*> found = families_->findItems(typed, Qt::MatchStartsWith);
    if (found.isEmpty()) return;
    {
        const QSignalBlocker quiet(families_);
        // Blocked so the list's handler does not replace the partial typing with the whole family
        // name.
        families_->setCurrentItem(found.constFirst());
    }
    families_->scrollToItem(found.constFirst());
    fillSizes();
    showSample();
}

void FontDialog::pickSizeTyped(const QString& typed) {
    const QSignalBlocker quiet(sizes_);
    // A size the list lacks, say 13, gives row -1, which leaves no size row selected.
    const int row = RowOf(*sizes_, typed);
    sizes_->setCurrentRow(row);
    if (row >= 0) sizes_->scrollToItem(sizes_->item(row));
    showSample();
}

// The sizes the family offers (the usual ones, for a font drawn at any size),
// with the size typed kept as it is.
void FontDialog::fillSizes() {
    const QListWidgetItem* family = families_->currentItem();
    // A family that lists no sizes falls back to the standard sizes.
    QList<int> sizes = family ? QFontDatabase::pointSizes(family->text()) : QList<int>();
    if (sizes.isEmpty()) sizes = QFontDatabase::standardSizes();
    // Blocked so that clearing and refilling the list does not write into the size edit.
    const QSignalBlocker quiet(sizes_);
    sizes_->clear();
    for (const int size : sizes)
        sizes_->addItem(QString::number(size));
    // The typed size is selected again in the new list, or none when the family lacks it.
    sizes_->setCurrentRow(RowOf(*sizes_, sizeEdit_->text()));
}

void FontDialog::showSample() {
    sample_->setFont(currentFont());
}

} // namespace tess
