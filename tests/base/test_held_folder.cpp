// Removing a folder of the program's own against hostile names planted in it
// or in its place: links to a folder and to a file outside, pipes, a folder
// where a file was and a file where a folder was. Nothing outside the folder
// ever changes, every link goes as a link, and no pipe is ever opened (a
// pipe with no writer would hold an open up for good).

#include "base/HeldFolder.h"
#include "tests/support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace tess;
using tess::test::FolderSnapshot;

namespace {

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

void Link(const QString& target, const QString& at) {
    QVERIFY2(::symlink(Name(target).constData(), Name(at).constData()) == 0, qPrintable(at));
}

void Fifo(const QString& at) {
    QVERIFY2(::mkfifo(Name(at).constData(), 0600) == 0, qPrintable(at));
}

bool Exists(const QString& path) {
    struct stat st {};
    return ::lstat(Name(path).constData(), &st) == 0;
}

} // namespace

class HeldFolderTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString outside_; // everything the removal must leave as it is
    QString clean_;   // the folder that holds the one removed
    QString victim_;  // what is removed

  private slots:
    void init() {
        QVERIFY(root_.isValid());
        const QString here = root_.filePath(QString::fromLatin1(QTest::currentTestFunction()) + u'/' +
                                            QString::fromLatin1(QTest::currentDataTag()));
        outside_ = here + "/outside/";
        clean_ = here + "/Dat/";
        victim_ = clean_ + "4242-1";
        QVERIFY(QDir().mkpath(outside_ + "photos/2024"));
        Write(outside_ + "photos/cat.jpg", "a cat");
        Write(outside_ + "photos/2024/dog.jpg", "a dog");
        Write(outside_ + "theirs.txt", "a file of someone else's");
        Fifo(outside_ + "device");
        QVERIFY(QDir().mkpath(clean_));
        Write(clean_ + "neighbour.txt", "beside the folder removed");
    }

    void hostileNamesStayInside_data() {
        QTest::addColumn<QString>("plant");
        for (const char* row : {"a link to a folder outside in place of the folder",
                                "a link to a file outside in place of the folder",
                                "a pipe in place of the folder", "a file where the folder was",
                                "a dangling link in place of the folder", "a link to a folder outside inside",
                                "a link to a file outside inside", "a link to a pipe outside inside",
                                "a pipe inside", "a folder where a file was", "links at every depth"})
            QTest::newRow(row) << QString::fromLatin1(row);
    }
    void hostileNamesStayInside() {
        QFETCH(QString, plant);
        const QString inside = victim_ + "/";
        if (plant == "a link to a folder outside in place of the folder") {
            Link(outside_ + "photos", victim_);
        } else if (plant == "a link to a file outside in place of the folder") {
            Link(outside_ + "theirs.txt", victim_);
        } else if (plant == "a pipe in place of the folder") {
            Fifo(victim_);
        } else if (plant == "a file where the folder was") {
            Write(victim_, "a file");
        } else if (plant == "a dangling link in place of the folder") {
            Link(outside_ + "nothing", victim_);
        } else {
            QVERIFY(QDir().mkpath(inside));
            Write(inside + "Dmy1.dat", "scratch");
            if (plant == "a link to a folder outside inside") Link(outside_ + "photos", inside + "Dmy2.dat");
            if (plant == "a link to a file outside inside")
                Link(outside_ + "theirs.txt", inside + "Dmy2.dat");
            if (plant == "a link to a pipe outside inside") Link(outside_ + "device", inside + "Dmy2.dat");
            if (plant == "a pipe inside") Fifo(inside + "Dmy2.dat");
            if (plant == "a folder where a file was") {
                QVERIFY(QDir().mkpath(inside + "Dmy2.dat/more"));
                Link(outside_ + "photos", inside + "Dmy2.dat/more/photos");
                Fifo(inside + "Dmy2.dat/pipe");
                Link(outside_ + "theirs.txt", inside + "Dmy2.dat/theirs");
            }
            if (plant == "links at every depth") {
                QString at = inside;
                for (int depth = 0; depth < kMaxRemovalDepth - 1; ++depth) {
                    Link(outside_ + "photos", at + "photos");
                    Link(outside_ + "photos/cat.jpg", at + "cat");
                    at += "d/";
                    QVERIFY(QDir().mkpath(at));
                }
            }
        }
        const QMap<QString, QByteArray> before = FolderSnapshot(outside_);

        QVERIFY(RemoveTree(victim_));
        QVERIFY(!Exists(victim_));
        QCOMPARE(FolderSnapshot(outside_), before);
        QVERIFY(Exists(clean_ + "neighbour.txt"));
    }

    // A tree deeper than the walk goes is left where the walk stops; what
    // it removed was its own all the same.
    void aTooDeepTreeIsLeftWhereTheWalkStops() {
        QString at = victim_ + "/";
        for (int depth = 0; depth <= kMaxRemovalDepth + 2; ++depth) {
            QVERIFY(QDir().mkpath(at));
            Link(outside_ + "photos", at + "photos");
            at += "d/";
        }
        const QMap<QString, QByteArray> before = FolderSnapshot(outside_);
        QVERIFY(!RemoveTree(victim_));
        QCOMPARE(FolderSnapshot(outside_), before);
        QVERIFY(!Exists(victim_ + "/photos"));
    }

    // A folder is held only by its own name: through a link nothing is
    // listed or removed.
    void aLinkIsNeverHeld() {
        Link(outside_ + "photos", victim_);
        const HeldFolder linked(victim_ + "/");
        QVERIFY(!linked.isOpen());
        QVERIFY(linked.entries().empty());
        QVERIFY(!linked.remove("cat.jpg"));
        QVERIFY(Exists(outside_ + "photos/cat.jpg"));

        const HeldFolder held(clean_);
        QVERIFY(held.isOpen());
        QStringList names;
        for (const FolderEntry& e : held.entries())
            names << QString::fromUtf8(e.name) + (S_ISLNK(e.type) ? "@" : S_ISREG(e.type) ? "" : "?");
        names.sort();
        QCOMPARE(names, (QStringList{"4242-1@", "neighbour.txt"}));
        QVERIFY(!held.remove(".."));
        QVERIFY(!held.remove("../Dat"));
        QVERIFY(held.remove("4242-1"));
        QVERIFY(Exists(outside_ + "photos/cat.jpg"));
    }
};

QTEST_APPLESS_MAIN(HeldFolderTest)
#include "test_held_folder.moc"
