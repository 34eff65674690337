// End-to-end: a run over the bundled sample tree writes the checked-in golden
// header and announces exactly the retired presets.
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

class SampleTreeTest : public QObject {
    Q_OBJECT

private slots:
    void matchesGoldenHeader();
};

void SampleTreeTest::matchesGoldenHeader()
{
    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("RenderGraphManifest.h"));
    const testsupport::RunResult result =
        runPassbake({QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"), outPath});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);

    // The CRT and LCD presets have retired their .glslp files; rewind,
    // gc-player-signal and no-pixels still have theirs, and stock has none to look for.
    const QByteArray expectedNotices = testsupport::retiredNotices(9);
    QCOMPARE(result.standardOutput, expectedNotices);

    // A difference here is either a regression or an intended change; for the
    // latter, regenerate with scripts/update-golden.sh and review the diff.
    const QByteArray golden = testsupport::goldenHeader();
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readFile(outPath), golden);
}

QTEST_GUILESS_MAIN(SampleTreeTest)
#include "tst_sampletree.moc"
