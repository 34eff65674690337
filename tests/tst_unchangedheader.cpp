// A header that already holds exactly the bytes a run would write is left
// alone, modification time included; any difference replaces it whole.
#include "Driver.h"
#include "ManifestWriter.h"
#include "RunOutputs.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;

namespace {

// A row passes the value through an int column and the test casts it back. NoFile skips the write
// altogether, so existingContent is never asked for it and its default branch answers for
// Identical.
enum Existing { Identical, OneByteLonger, OneByteShorter, SameSizeOneByteOff, NoFile };

// A whole second in 2001, so it survives file systems that store coarse times and can't be
// mistaken for the time of a write made during the test.
const QDateTime kOldTime = QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC);

// ReadWrite opens the file without truncating it, so the bytes under test survive the time change;
// setFileTime needs an open file. The result is false if either step fails.
bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A fresh QFileInfo on each call keeps times cached by an earlier look out of the answer.
QDateTime modificationTime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

QByteArray existingContent(Existing existing, const QByteArray &header)
{
    switch (existing) {
    case OneByteLonger:
        return header + '\n';
    case OneByteShorter:
        return header.chopped(1);
    case SameSizeOneByteOff: {
        QByteArray changed = header;
        // The middle byte becomes 'x', or 'y' when it already is 'x', so it differs whatever the
        // header holds; a 5-byte header changes at index 2. An empty header would have no byte to
        // change, which the caller rules out first.
        changed[changed.size() / 2] = changed.at(changed.size() / 2) == 'x' ? 'y' : 'x';
        return changed;
    }
    default:
        return header;
    }
}

} // namespace

class UnchangedHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outputStepLeavesAnIdenticalHeaderAlone_data();
    void outputStepLeavesAnIdenticalHeaderAlone();
    void secondRunKeepsHeaderAndRewritesDepfile();

private:
    // Gathered once in initTestCase and copied into each row's run record, so the rows differ only
    // in the file they find.
    QList<passbake::EmittedPreset> m_presets;
};

void UnchangedHeaderTest::initTestCase()
{
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    QVERIFY(passbake::gatherAllPresets(testsupport::disk(), testsupport::sampleShadersDir(), passbake::FailurePolicy::StopAtFirst, run,
                                       failures));
    m_presets = run.presets;
}

void UnchangedHeaderTest::outputStepLeavesAnIdenticalHeaderAlone_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<bool>("untouched");

    QTest::newRow("identical") << int(Identical) << true;
    QTest::newRow("one byte longer") << int(OneByteLonger) << false;
    QTest::newRow("one byte shorter") << int(OneByteShorter) << false;
    QTest::newRow("same size, one byte off") << int(SameSizeOneByteOff) << false;
    // With no file there is no old time to keep, so the new file's time must differ from kOldTime.
    QTest::newRow("no file yet") << int(NoFile) << false;
}

void UnchangedHeaderTest::outputStepLeavesAnIdenticalHeaderAlone()
{
    QFETCH(int, existing);
    QFETCH(bool, untouched);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("RenderGraphManifest.h"));
    const QByteArray header = testsupport::goldenHeader();
    QVERIFY(!header.isEmpty());
    if (existing != NoFile) {
        QVERIFY(testsupport::writeFile(path, existingContent(Existing(existing), header)));
        QVERIFY(setModificationTime(path, kOldTime));
        // Proves that the file system kept the exact time; otherwise a rounded value would later
        // look like a rewrite.
        QCOMPARE(modificationTime(path), kOldTime);
    }

    passbake::CommandLine commandLine;
    commandLine.outputPath = path;
    passbake::RunRecord run;
    run.presets = m_presets;
    passbake::Diagnostic error;
    QVERIFY2(passbake::writeRunOutputs(commandLine, run, &error), qPrintable(passbake::plainForm(error)));
    QCOMPARE(readFile(path), header);
    QCOMPARE(modificationTime(path) == kOldTime, untouched);
    // Hidden files are listed too, so a temporary file left behind by the write fails the test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("RenderGraphManifest.h")});
}

void UnchangedHeaderTest::secondRunKeepsHeaderAndRewritesDepfile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("RenderGraphManifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("RenderGraphManifest.h.d"));
    const QStringList arguments = {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(),
                                   QStringLiteral("--out"), outPath, QStringLiteral("--depfile"), depPath};

    const testsupport::RunResult first = testsupport::runPassbake(arguments);
    QVERIFY(first.finished);
    QCOMPARE(first.exitCode, 0);
    const QByteArray header = readFile(outPath);
    const QByteArray depfile = readFile(depPath);
    QVERIFY(!header.isEmpty());
    QVERIFY(!depfile.isEmpty());
    // Both files are aged between the runs, so each one's time afterwards tells whether the second
    // run wrote it.
    QVERIFY(setModificationTime(outPath, kOldTime));
    QVERIFY(setModificationTime(depPath, kOldTime));

    const testsupport::RunResult second = testsupport::runPassbake(arguments);
    QVERIFY(second.finished);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.standardOutput, first.standardOutput);
    QCOMPARE(second.standardError, QByteArray());
    QCOMPARE(readFile(outPath), header);
    QCOMPARE(modificationTime(outPath), kOldTime);
    // The inputs may change while the header does not, so the depfile is always written.
    QCOMPARE(readFile(depPath), depfile);
    QVERIFY(modificationTime(depPath) > kOldTime);
}

QTEST_GUILESS_MAIN(UnchangedHeaderTest)
#include "tst_unchangedheader.moc"
