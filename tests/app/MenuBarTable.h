#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The table of menus in tests/app/menu_bar.txt, the one place the tests spell
// out the menus as a person meets them; the screen reader's test reads it
// too. Its path is TESS_MENU_BAR, which tests/CMakeLists.txt gives each test
// that reads it.
namespace tess::test {

// A menu, or an item or separator of the menu above it: its object name,
// Japanese caption ("-" for a separator), English caption and an item's
// shortcut (empty for none).
struct TabledRow {
    QString name;
    QString caption;
    QString english;
    QString key;
};

struct TabledMenu {
    TabledRow title;
    bool popup = false; // a popup, never in the menu bar
    QList<TabledRow> items;
};

inline QList<TabledMenu> TabledMenus() {
    QFile file(QStringLiteral(TESS_MENU_BAR));
    if (!file.open(QIODevice::ReadOnly)) qFatal("no table of menus");
    QList<TabledMenu> menus;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        const TabledRow row{fields[0], fields.value(1), fields.value(2), fields.value(3)};
        if (line.startsWith(QLatin1Char(' ')))
            menus.last().items << row;
        else
            menus << TabledMenu{row, row.key == QStringLiteral("popup"), {}};
    }
    return menus;
}

// The titles of the menu bar, in English or in Japanese.
inline QStringList TabledMenuBar(bool english) {
    QStringList titles;
    for (const TabledMenu& menu : TabledMenus())
        if (!menu.popup) titles << (english ? menu.title.english : menu.title.caption);
    return titles;
}

} // namespace tess::test
