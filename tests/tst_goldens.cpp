// End-to-end: a run over the bundled sample tree writes the checked-in golden
// depfile and pictures byte for byte. After an intended change to either,
// regenerate them with scripts/update-golden.sh and review the diff.
#include "TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;

namespace {

const char kGoldenDir[] = PASSBAKE_SOURCE_DIR "/tests/golden";

QStringList entriesOf(const QString &dirPath)
{
    return QDir(dirPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// One picture per preset of the catalogue.
QStringList sampleTreePictures()
{
    return {QStringLiteral("crt-arcade.dot"),     QStringLiteral("crt-bvm.dot"),          QStringLiteral("crt-bw.dot"),
            QStringLiteral("crt-consumer.dot"),   QStringLiteral("crt-pc.dot"),           QStringLiteral("crt-pvm.dot"),
            QStringLiteral("dmg-lcd.dot"),        QStringLiteral("gameboy-lcd.dot"),      QStringLiteral("gba-lcd.dot"),
            QStringLiteral("gc-player-signal.dot"), QStringLiteral("no-pixels.dot"),      QStringLiteral("rewind.dot"),
            QStringLiteral("stock.dot")};
}

// The arguments scripts/update-golden.sh gives, from the source root, with
// the outputs in outDir. The depfile names its target, so its text does not
// depend on where the header is written.
QStringList goldenRunArguments(const QString &outDir)
{
    return {QStringLiteral("--shaders-dir"),    QStringLiteral("shaders"),
            QStringLiteral("--out"),            outDir + QStringLiteral("/RenderGraphManifest.h"),
            QStringLiteral("--depfile"),        outDir + QStringLiteral("/RenderGraphManifest.h.d"),
            QStringLiteral("--depfile-target"), QStringLiteral("generated/RenderGraphManifest.h"),
            QStringLiteral("--graph-dir"),      outDir + QStringLiteral("/graphs")};
}

} // namespace

class GoldensTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void depfileMatchesGolden();
    void picturesMatchGolden();

private:
    QTemporaryDir m_outDir;
    QByteArray m_unrelatedFile = "not a picture\n";
};

// One run, as the script makes it. The picture directory already holds a file
// of its own, which the run must leave as it is.
void GoldensTest::initTestCase()
{
    QVERIFY(m_outDir.isValid());
    QVERIFY(testsupport::writeFile(m_outDir.filePath(QStringLiteral("graphs/notes.txt")), m_unrelatedFile));
    const testsupport::RunResult result =
        testsupport::runPassbake(goldenRunArguments(m_outDir.path()), QStringLiteral(PASSBAKE_SOURCE_DIR));
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardOutput, testsupport::retiredNotices(9));
    QCOMPARE(entriesOf(m_outDir.path()), (QStringList{QStringLiteral("RenderGraphManifest.h"),
                                                      QStringLiteral("RenderGraphManifest.h.d"),
                                                      QStringLiteral("graphs")}));
}

void GoldensTest::depfileMatchesGolden()
{
    const QByteArray golden = readFile(QLatin1String(kGoldenDir) + QStringLiteral("/RenderGraphManifest.h.d"));
    QVERIFY(golden.startsWith("generated/RenderGraphManifest.h: \\\n  shaders/"));
    QCOMPARE(readFile(m_outDir.filePath(QStringLiteral("RenderGraphManifest.h.d"))), golden);
}

void GoldensTest::picturesMatchGolden()
{
    const QString goldenDir = QLatin1String(kGoldenDir) + QStringLiteral("/graphs");
    const QString graphDir = m_outDir.filePath(QStringLiteral("graphs"));
    const QStringList pictures = sampleTreePictures();
    QCOMPARE(entriesOf(goldenDir), pictures);
    QStringList expectedEntries = pictures;
    expectedEntries.append(QStringLiteral("notes.txt"));
    expectedEntries.sort();
    QCOMPARE(entriesOf(graphDir), expectedEntries);
    QCOMPARE(readFile(graphDir + QStringLiteral("/notes.txt")), m_unrelatedFile);
    for (const QString &name : pictures) {
        const QByteArray golden = readFile(goldenDir + QLatin1Char('/') + name);
        QVERIFY2(golden.startsWith("digraph \"" + name.chopped(4).toLatin1() + "\" {\n"), qPrintable(name));
        QCOMPARE(readFile(graphDir + QLatin1Char('/') + name), golden);
    }
}

QTEST_GUILESS_MAIN(GoldensTest)
#include "tst_goldens.moc"
