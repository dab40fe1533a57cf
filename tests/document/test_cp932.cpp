// Characters typed under a code point that code page 932 keeps as another
// one, and characters it cannot keep at all.

#include "document/Cp932.h"

#include <QTest>

using namespace tess;

using Ranges = QList<QPair<int, int>>;

class Cp932Test : public QObject {
    Q_OBJECT
  private slots:
    void mendedCharactersAreKeptByTheCodePage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("wave dash") << QStringLiteral("\u301C") << QStringLiteral("\uFF5E");
        QTest::newRow("double vertical line") << QStringLiteral("\u2016") << QStringLiteral("\u2225");
        QTest::newRow("minus sign") << QStringLiteral("\u2212") << QStringLiteral("\uFF0D");
        QTest::newRow("em dash") << QStringLiteral("\u2014") << QStringLiteral("\u2015");
        QTest::newRow("cent sign") << QStringLiteral("\u00A2") << QStringLiteral("\uFFE0");
        QTest::newRow("pound sign") << QStringLiteral("\u00A3") << QStringLiteral("\uFFE1");
        QTest::newRow("not sign") << QStringLiteral("\u00AC") << QStringLiteral("\uFFE2");
    }
    void mendedCharactersAreKeptByTheCodePage() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // As typed, the character does not come back from a saved file.
        QVERIFY(!EncodeCp932(typed));
        // Mending swaps the typed code point for the one the code page keeps, which then encodes,
        // decodes back to itself and is left alone by a second mend.
        QCOMPARE(MendForCp932(typed), kept);
        const std::optional<QByteArray> bytes = EncodeCp932(kept);
        QVERIFY(bytes);
        QCOMPARE(DecodeCp932(*bytes), std::optional<QString>(kept));
        QCOMPARE(MendForCp932(kept), kept);
        // In the middle of a text, the same, and nothing else moves.
        const QString text = QStringLiteral("前") + typed + QStringLiteral("後\nA") + typed;
        const QString mended = MendForCp932(text);
        QCOMPARE(mended, QStringLiteral("前") + kept + QStringLiteral("後\nA") + kept);
        QVERIFY(Cp932UnheldRanges(mended).isEmpty());
    }

    void everythingElseIsLeftAlone() {
        // The kept forms and the characters the code page holds stay unchanged. The snowman and
        // the emoji have no counterpart and stay too, to be found by Cp932UnheldRanges instead.
        const QString text = QStringLiteral("ABC abc 123 ｱｲｳ あいう 漢字 ～∥－―￠￡￢ ①Ⅻ㈱ ☃😀\r\n\t");
        QCOMPARE(MendForCp932(text), text);
        QCOMPARE(MendForCp932(QString()), QString());
    }

    void unheldCharactersAreFound_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ranges>("ranges");
        QTest::newRow("all held") << QStringLiteral("おめでとう！\n①～") << Ranges{};
        QTest::newRow("empty") << QString() << Ranges{};
        QTest::newRow("snowman") << QStringLiteral("雪☃だ") << Ranges{{1, 1}};
        // Ranges are a start and a length in UTF-16 units. Each emoji is a surrogate pair, so the
        // first covers 1 and 2, and the second starts at 4, after 'b' at 3.
        QTest::newRow("emoji is one character of two units")
            << QStringLiteral("a😀b😀") << Ranges{{1, 2}, {4, 2}};
        QTest::newRow("hangul and accents") << QStringLiteral("한é") << Ranges{{0, 1}, {1, 1}};
        QTest::newRow("a wave dash not mended") << QStringLiteral("a\u301C") << Ranges{{1, 1}};
    }
    void unheldCharactersAreFound() {
        QFETCH(QString, text);
        QFETCH(Ranges, ranges);
        QCOMPARE(Cp932UnheldRanges(text), ranges);
        // Encoding fails exactly when some character is reported unheld.
        QCOMPARE(bool(EncodeCp932(text)), ranges.isEmpty());
    }

    // A lone lead byte at the end is half a character, and decoding refuses the whole text rather
    // than dropping that byte.
    void cutCharacterIsRefused() { QCOMPARE(DecodeCp932(QByteArray("ab\x82")), std::nullopt); }
};

QTEST_MAIN(Cp932Test)
#include "test_cp932.moc"
