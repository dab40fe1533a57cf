#include "app/QtMessageBoxes.h"

#include "app/QtDialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

namespace tess {

int QtMessageBoxes::show(const QString& text, int style, const QString& title) {
    // A box of the start-up comes up over the main window, not before it.
    if (parent_ && !parent_->isVisible()) parent_->show();
    const DialogOpener opener(parent_);
    QMessageBox box(opener.window());
    box.setWindowTitle(title);
    // A message is shown as it is, even one that looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style) {
    case StyleInformation:
        box.setIcon(QMessageBox::Information);
        break;
    case StyleWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (style == StyleYesNo || style == StyleYesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No |
                               (style == StyleYesNoCancel ? QMessageBox::Cancel : QMessageBox::NoButton));
        box.button(QMessageBox::Yes)
            ->setText(QCoreApplication::translate("tess::QtMessageBoxes", "はい(&Y)"));
        box.button(QMessageBox::No)
            ->setText(QCoreApplication::translate("tess::QtMessageBoxes", "いいえ(&N)"));
        // Esc and the title bar's close answer キャンセル: the person stays.
        if (style == StyleYesNoCancel)
            box.button(QMessageBox::Cancel)
                ->setText(QCoreApplication::translate("tess::QtMessageBoxes", "キャンセル"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    switch (pressed) {
    case QMessageBox::Ok:
        return AnswerOk;
    case QMessageBox::Yes:
        return AnswerYes;
    case QMessageBox::No:
        return AnswerNo;
    case QMessageBox::Cancel:
        return AnswerCancel;
    default:
        // A box with キャンセル closed any other way stays where it was too.
        return style == StyleYesNoCancel ? AnswerCancel : AnswerNone;
    }
}

} // namespace tess
