// The English catalogue against the code as it is: lupdate reads the sources
// into a copy of translations/tessarune_en.ts, as tess_update_translations
// would, and every source text must then have a finished translation, with
// none left behind by a text the code no longer has. A translation keeps the
// placeholders of its source and has an access key where its source has one.

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The catalogue in the source tree; lupdate only ever writes to a temporary copy of it, so the
// tests leave this file untouched.
const QString kCatalogue = QStringLiteral(TESS_SOURCE_DIR "/translations/tessarune_en.ts");

// One message element of the catalogue, carrying the name of the context it sits in.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty when finished
};

// Reads every message of a Qt Linguist catalogue in document order. If the file cannot be opened,
// it returns an empty list with error set; on malformed XML it returns the messages read so far,
// also with error set.
QList<Message> ReadCatalogue(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    while (xml.readNextStartElement()) {
        // Continuing here descends into the root element's children instead of skipping them.
        if (xml.name() == QLatin1String("TS")) continue;
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                // A context's name is met before its messages, so each following message takes it.
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                Message m{context, {}, {}, {}};
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("source")) {
                        // IncludeChildElements keeps a text with nested markup whole instead of
                        // stopping with an error.
                        m.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else if (xml.name() == QLatin1String("translation")) {
                        // The type attribute must be read before the text, because reading the
                        // text moves the reader past the start element.
                        m.type = xml.attributes().value(QLatin1String("type")).toString();
                        m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                messages << m;
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    if (xml.hasError()) error = xml.errorString();
    return messages;
}

// The placeholders sorted, so a translation may reorder them: "%2 of %1" and "%1 of %2" both give
// ["%1", "%2"]. Only one digit is taken, so "%10" counts as "%1".
QStringList Placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// Only whether an access key exists is compared, not which letter it is; a doubled "&&" stands for
// a plain ampersand and gives none.
bool HasAccessKey(const QString& text) {
    return !QKeySequence::mnemonic(text).isEmpty();
}

// How a message is named in failure reports: its context, then its source text in quotes.
QString Name(const Message& m) {
    return m.context + QStringLiteral(" \"") + m.source + QLatin1Char('"');
}

} // namespace

class TranslationCatalogueTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QList<Message> messages_;

  private slots:
    // Runs once before the other slots, so all of them check the same freshly updated copy held in
    // messages_.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString copy = dir_.filePath(QStringLiteral("tessarune_en.ts"));
        QVERIFY(QFile::copy(kCatalogue, copy));
        QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"),
                              QStringLiteral("none")};
        for (const QString& folder : QStringLiteral(TESS_TRANSLATED_DIRS).split(QLatin1Char(';')))
            arguments << QStringLiteral(TESS_SOURCE_DIR "/") + folder;
        arguments << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        // Merged channels let a failing run report lupdate's errors along with its normal output.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(TESS_LUPDATE), arguments);
        // Waits for at most two minutes.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
        QString error;
        messages_ = ReadCatalogue(copy, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Guards against a read that succeeds yet finds almost nothing.
        QVERIFY(messages_.size() > 100);
    }

    void everySourceTextIsTranslated() {
        QStringList wrong;
        for (const Message& m : messages_)
            if (m.type == QLatin1String("unfinished") || m.translation.isEmpty())
                wrong << Name(m) + QStringLiteral(" has no finished translation");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void noTranslationIsLeftBehind() {
        QStringList wrong;
        for (const Message& m : messages_)
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete"))
                wrong << Name(m) + QStringLiteral(" is no longer in the code");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    void translationsKeepPlaceholdersAndAccessKeys() {
        QStringList wrong;
        for (const Message& m : messages_) {
            // Every fault is gathered before failing, so a single run lists them all.
            if (Placeholders(m.source) != Placeholders(m.translation))
                wrong << Name(m) + QStringLiteral(": placeholders differ in \"") + m.translation + '"';
            if (HasAccessKey(m.source) != HasAccessKey(m.translation))
                wrong << Name(m) + QStringLiteral(": access key differs in \"") + m.translation + '"';
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TranslationCatalogueTest)
#include "test_translation_catalogue.moc"
