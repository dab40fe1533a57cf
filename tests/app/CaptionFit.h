#pragma once

// Whether the captions of a window fit their controls: each caption is
// measured without its "&", as the control shows it, against the room the
// style leaves for text inside the control, in the control's own font.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

namespace tess::test {

// The caption as shown: "&&" is one "&", a single "&" marks the access key.
inline QString Shown(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size()) ++i;
        shown += caption.at(i);
    }
    return shown;
}

inline QString Where(const QWidget* control) {
    return control->window()->objectName() + QLatin1Char('.') + control->objectName();
}

// Each line of text against the width and height left for it, in the
// control's own font.
inline void CheckLines(const QWidget* control, const QString& text, QSize room, QStringList& misfits) {
    const QFontMetrics fm(control->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const int width = fm.horizontalAdvance(line);
        if (width > room.width())
            misfits << QStringLiteral("%1 \"%2\": %3 px wide in %4")
                           .arg(Where(control), line)
                           .arg(width)
                           .arg(room.width());
    }
    const int height = fm.height() * int(lines.size());
    if (height > room.height())
        misfits << QStringLiteral("%1 \"%2\": %3 px high in %4")
                       .arg(Where(control), text)
                       .arg(height)
                       .arg(room.height());
}

inline void CheckLabel(const QLabel* label, QStringList& misfits) {
    if (label->text().isEmpty()) return;
    const int indent = label->indent() < 0 ? 0 : label->indent();
    const QRect room = label->contentsRect().adjusted(label->margin() + indent, label->margin(),
                                                      -label->margin() - indent, -label->margin());
    CheckLines(label, Shown(label->text()), room.size(), misfits);
}

inline void CheckButton(const QAbstractButton* button, QStringList& misfits) {
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = qobject_cast<const QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    CheckLines(button, Shown(button->text()), room.size(), misfits);
}

// The entries of a list the player picks from, in the list's closed field.
inline void CheckList(const QComboBox* list, QStringList& misfits) {
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = false;
    const QRect room =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    for (int i = 0; i < list->count(); ++i)
        CheckLines(list, list->itemText(i), room.size(), misfits);
}

// Every tab within the strip, with room for its caption and the tab's own
// spacing.
inline void CheckTabs(const QTabBar* tabs, QStringList& misfits) {
    const int spacing = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->tabRect(i);
        CheckLines(tabs, Shown(tabs->tabText(i)), QSize(tab.width() - spacing, tab.height()), misfits);
        if (tab.right() > tabs->width() - 1)
            misfits << QStringLiteral("%1 tab \"%2\" ends past the strip").arg(Where(tabs), tabs->tabText(i));
    }
}

inline QStringList Misfits(const QWidget& window) {
    QStringList misfits;
    for (const QLabel* label : window.findChildren<QLabel*>())
        CheckLabel(label, misfits);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (!qobject_cast<const QTabBar*>(button->parentWidget())) CheckButton(button, misfits);
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        CheckList(list, misfits);
    for (const QTabBar* tabs : window.findChildren<QTabBar*>())
        CheckTabs(tabs, misfits);
    return misfits;
}

} // namespace tess::test
