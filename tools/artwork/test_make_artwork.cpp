// Runs the picture generator into a scratch folder and checks what it wrote.

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Starts the generator named by TESS_MAKE_ARTWORK with the wanted output paths as arguments and
// waits up to 60 seconds. Returns -1 on timeout or crash, so callers can tell those apart from a
// clean exit code.
int RunGenerator(const QStringList& files) {
    QProcess process;
    process.start(QStringLiteral(TESS_MAKE_ARTWORK), files);
    if (!process.waitForFinished(60000)) return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray Digest(const QString& path) {
    QFile f(path);
    // An unreadable file yields an empty digest rather than an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

double Luminance(QRgb c) {
    // The weights add up to 1, so 8-bit channels give 0 to 255; pure white gives 255.
    return 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
}

// Mean difference of brightness between column a and column b (or rows,
// when `rows` is set).
double LineDifference(const QImage& img, int a, int b, bool rows) {
    // This is the number of pixels along the line. For the 640x400 tiles, two columns are compared
    // over 400 pixels and two rows over 640.
    const int n = rows ? img.width() : img.height();
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += rows ? std::abs(Luminance(img.pixel(i, a)) - Luminance(img.pixel(i, b)))
                    : std::abs(Luminance(img.pixel(a, i)) - Luminance(img.pixel(b, i)));
    return sum / n;
}

} // namespace

// Two runs of the generator into scratch folders, compared with each other
// and checked picture by picture.
class TestMakeArtwork : public QObject {
    Q_OBJECT

    QTemporaryDir first_;
    QTemporaryDir second_;
    // The generator receives all six paths in one run, each under out/ in the scratch folder.
    const QStringList names_ = {"default-puzzle.jpg", "puzzle-2.jpg", "puzzle-3.jpg",
                                "tiles.jpg",          "sky.jpg",      "wood.jpg"};

    QStringList paths(const QTemporaryDir& dir) const {
        QStringList list;
        for (const QString& name : names_)
            list << dir.filePath(QStringLiteral("out/") + name);
        return list;
    }

  private slots:
    void initTestCase() {
        QVERIFY(first_.isValid() && second_.isValid());
        // Both runs must exit with 0 before any test runs. The second run exists only as a
        // reference for the byte comparison in pictures().
        QCOMPARE(RunGenerator(paths(first_)), 0);
        QCOMPARE(RunGenerator(paths(second_)), 0);
    }

    void pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("default puzzle") << "default-puzzle.jpg" << QSize(800, 600);
        QTest::newRow("portrait puzzle") << "puzzle-2.jpg" << QSize(600, 800);
        QTest::newRow("large puzzle") << "puzzle-3.jpg" << QSize(1024, 768);
        QTest::newRow("tiles") << "tiles.jpg" << QSize(640, 400);
        QTest::newRow("sky") << "sky.jpg" << QSize(800, 600);
        QTest::newRow("wood") << "wood.jpg" << QSize(1024, 768);
    }

    void pictures() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QString path = first_.filePath(QStringLiteral("out/") + name);
        QImageReader reader(path);
        // The file must decode as JPEG.
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage img = reader.read();
        QCOMPARE(img.size(), size);

        // A picture, not a flat fill: its brightness varies.
        double sum = 0;
        double squares = 0;
        // Only every fourth pixel in each direction is sampled, to keep the loop cheap.
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4) {
                const double l = Luminance(img.pixel(x, y));
                sum += l;
                squares += l * l;
            }
        // Every listed size divides by 4, so this equals the sample count exactly; for 800x600 it
        // is 200*150 = 30000.
        const double n = double(img.width() / 4) * (img.height() / 4);
        // This is the variance taken as the mean of squares minus the square of the mean.
        const double deviation = std::sqrt(squares / n - (sum / n) * (sum / n));
        QVERIFY2(deviation > 8, qPrintable(QString::number(deviation)));

        // Byte-identical output from the two runs shows the generator is deterministic.
        QCOMPARE(Digest(path), Digest(second_.filePath(QStringLiteral("out/") + name)));
    }

    // Laid side by side, the tile picture's last column meets its first as
    // smoothly as two tiles meet inside it; likewise its last and first rows.
    void tilesRepeatWithoutSeam() {
        const QImage img(first_.filePath(QStringLiteral("out/tiles.jpg")));
        QVERIFY(img.height() < 480);
        const double acrossX = LineDifference(img, img.width() - 1, 0, false);
        // Columns 79 and 80 serve as the inside pair, and rows 79 and 80 below do the same.
        const double insideX = LineDifference(img, 79, 80, false);
        const double acrossY = LineDifference(img, img.height() - 1, 0, true);
        const double insideY = LineDifference(img, 79, 80, true);
        // The edge pair may differ from the inside pair by less than 4 luminance units.
        QVERIFY2(std::abs(acrossX - insideX) < 4,
                 qPrintable(QStringLiteral("%1 %2").arg(acrossX).arg(insideX)));
        QVERIFY2(std::abs(acrossY - insideY) < 4,
                 qPrintable(QStringLiteral("%1 %2").arg(acrossY).arg(insideY)));
    }

    void formatFollowsExtension() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sky.bmp"));
        // A .bmp name must make the generator write BMP, still at the 800x600 size that sky has as
        // JPEG.
        QCOMPARE(RunGenerator({path}), 0);
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.size(), QSize(800, 600));
    }

    void unknownNameFails() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nothing.jpg"));
        // An unrecognised picture name must fail and leave no file behind; a call with no paths at
        // all must fail too.
        QVERIFY(RunGenerator({path}) != 0);
        QVERIFY(!QFile::exists(path));
        QVERIFY(RunGenerator({}) != 0);
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class lives in
// this .cpp.
QTEST_MAIN(TestMakeArtwork)
#include "test_make_artwork.moc"
