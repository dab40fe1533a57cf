#pragma once

namespace tess {

// Message-box style codes and the answers a box gives.
enum MessageStyle : int {
    StyleOk = 0,
    StyleYesNoCancel = 3,
    StyleYesNo = 4,
    StyleWarning = 48,
    StyleInformation = 64
};
enum MessageAnswer : int { AnswerNone = 0, AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

} // namespace tess
