#include "sound/OutputRamp.h"
#include "sound/SoundSystem.h"

#include <QTest>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace tess;

namespace {

// Full-scale stereo square waves of a short period: the worst case for a
// cut, as every cut lands on a full swing.
std::vector<std::int16_t> Square(int frames) {
    std::vector<std::int16_t> out(std::size_t(frames) * 2);
    for (int i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = (i / 50) % 2 ? 32767 : -32767;
    return out;
}

// The largest step of the output's gain between two frames: the output
// divided by the input, where the input is not silent.
double LargestGainStep(const std::vector<std::int16_t>& in, const std::vector<std::int16_t>& out) {
    double largest = 0, last = -1;
    for (std::size_t i = 0; i < in.size(); i += 2) {
        const double gain = double(out[i]) / in[i];
        if (last >= 0) largest = std::max(largest, std::abs(gain - last));
        last = gain;
    }
    return largest;
}

} // namespace

class SoundSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { qputenv("SDL_AUDIODRIVER", "dummy"); }

    // Switched mid-buffer, the gain moves by at most a ramp step a frame and
    // ends where it was sent; switched on again it comes back the same way.
    void switchingFadesInsteadOfCutting_data() {
        QTest::addColumn<QList<int>>("buffers"); // frames per buffer the audio thread asks for
        QTest::newRow("one long buffer") << QList<int>{4096};
        QTest::newRow("buffers shorter than the fade") << QList<int>{100, 100, 100, 100, 512};
        QTest::newRow("one frame at a time") << QList<int>(600, 1);
    }
    void switchingFadesInsteadOfCutting() {
        QFETCH(QList<int>, buffers);
        int total = 0;
        for (int n : buffers)
            total += n;
        for (const bool on : {false, true}) {
            OutputRamp ramp;
            if (!on) {
                std::vector<std::int16_t> full = Square(10);
                const std::vector<std::int16_t> before = full;
                ramp.apply(full.data(), 10);
                QCOMPARE(full, before); // on and full: left as it is
            } else {
                ramp.setOn(false);
                std::vector<std::int16_t> warm = Square(OutputRamp::kRampFrames);
                ramp.apply(warm.data(), OutputRamp::kRampFrames);
            }
            ramp.setOn(on);
            const std::vector<std::int16_t> in = Square(total);
            std::vector<std::int16_t> out = in;
            int at = 0;
            for (int n : buffers) {
                ramp.apply(out.data() + 2 * at, n);
                at += n;
            }
            QVERIFY(LargestGainStep(in, out) <= 1.0 / OutputRamp::kRampFrames + 1e-4);
            const std::size_t settled = std::size_t(OutputRamp::kRampFrames) * 2;
            for (std::size_t i = settled; i < out.size(); ++i)
                QCOMPARE(out[i], on ? in[i] : std::int16_t(0));
        }
    }

    // Off from the start, getting ready opens no device, and no effect opens
    // it either; switched on, it opens.
    void offFromTheStartNeverOpensTheDevice() {
        auto system = SoundSystem::createIdle({});
        system->setAudible(false);
        system->start();
        system->wave().play(QStringLiteral("/no/such/effect.wav"));
        system->waitUntilReady();
        QCOMPARE(system->output().driver(), QString());
        system->setAudible(true);
        system->waitUntilReady();
        QCOMPARE(system->output().driver(), QString("dummy"));
        // Off again, the device stays open and fades; nothing is reopened.
        system->setAudible(false);
        QVERIFY(!system->output().audible());
        QCOMPARE(system->output().driver(), QString("dummy"));
    }

    // Switched on before the program is ready for it, the device still waits
    // for start().
    void switchingOnDoesNotStartEarly() {
        auto system = SoundSystem::createIdle({});
        system->setAudible(false);
        system->setAudible(true);
        system->waitUntilReady();
        QCOMPARE(system->output().driver(), QString());
        system->start();
        system->waitUntilReady();
        QCOMPARE(system->output().driver(), QString("dummy"));
    }
};

QTEST_MAIN(SoundSwitchTest)
#include "test_sound_switch.moc"
