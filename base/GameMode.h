#pragma once

namespace tess {

// What the main window is doing; decides painting, the mouse and the menus.
enum class GameMode : int {
    Loading = -1,
    Play = 0,
    View = 1,
    Cleared = 2,
    Edit = 3,
    EditBlind = 4,
    EditConnect = 5,
    EditText = 6,
    Dialog = 7,
};

// The puzzle editor or the message editor is open.
constexpr bool IsEditMode(GameMode mode) {
    return mode == GameMode::Edit || mode == GameMode::EditBlind || mode == GameMode::EditConnect ||
           mode == GameMode::EditText;
}

} // namespace tess
