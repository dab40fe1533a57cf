#include "base/BusyGuard.h"

#include <QTest>

using namespace tess;

namespace {

BusyGuard Hand(BusyFlag& flag) {
    return BusyGuard(flag);
}

} // namespace

// The busy flag the dispatchers read: a guard inside a guarded command must
// not lift the outer guard when it ends.
class TestBusyGuard : public QObject {
    Q_OBJECT
  private slots:
    void guardsNest() {
        BusyFlag flag;
        QVERIFY(!flag.isSet());
        {
            const BusyGuard outer(flag);
            {
                const BusyGuard inner(flag);
                QVERIFY(flag.isSet());
            }
            QVERIFY(flag.isSet());
        }
        QVERIFY(!flag.isSet());
    }

    void aGuardHandedOutHoldsUntilItsHolderEnds() {
        BusyFlag flag;
        {
            const BusyGuard held = Hand(flag);
            QVERIFY(flag.isSet());
        }
        QVERIFY(!flag.isSet());
    }

    void theEndOfTheProgramHoldsItForGood() {
        BusyFlag flag;
        { const BusyGuard guard(flag); }
        flag.holdForGood();
        { const BusyGuard guard(flag); }
        QVERIFY(flag.isSet());
    }
};

QTEST_MAIN(TestBusyGuard)
#include "test_busy_guard.moc"
