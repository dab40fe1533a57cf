#pragma once

#include "app/MenuRules.h"

namespace tess::test {

// The command of the menu item with this name, as the window connects it;
// None for a name no menu has.
inline MenuCommand ItemCommand(const QString& name) {
    for (const MenuTable& table : MenuLayout())
        for (const MenuRow& item : table.items)
            if (item.name == name) return item.command;
    return MenuCommand::None;
}

// The name of a menu's item that carries a command, empty for none.
inline QString ItemName(const QString& menu, MenuCommand command) {
    for (const MenuTable& table : MenuLayout())
        if (const MenuRow* row = table.name == menu ? table.row(command) : nullptr) return row->name;
    return QString();
}

} // namespace tess::test
