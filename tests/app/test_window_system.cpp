/*
 * Checks WindowSystemsToTry, which takes a chosen window system, a session type and a display
 * name, and gives either a semicolon-separated list of systems to try or an empty list.
 */
#include "app/WindowSystem.h"

#include <QTest>

using namespace tess;

class WindowSystemTest : public QObject {
    Q_OBJECT
  private slots:
    void chosen_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("tried");
        // Of these rows, only a Wayland session with a display named gets a list: Wayland first,
        // then xcb as the fallback.
        QTest::newRow("wayland session")
            << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("wayland;xcb");
        // An existing choice gets an empty list, even in a Wayland session.
        QTest::newRow("the player's choice stands")
            << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray();
        QTest::newRow("x11 session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray();
        QTest::newRow("wayland session with no compositor")
            << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray();
        QTest::newRow("no session") << QByteArray() << QByteArray() << QByteArray("wayland-0")
                                    << QByteArray();
    }
    void chosen() {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, session);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, tried);
        // The comparison is byte for byte, so both the order and the separator matter.
        QCOMPARE(WindowSystemsToTry(chosen, session, display), tried);
    }
};

QTEST_MAIN(WindowSystemTest)
#include "test_window_system.moc"
