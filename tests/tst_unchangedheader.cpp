// An output (the header, the depfile, a picture) that already holds exactly
// the bytes a run would write is left alone, modification time included; any
// difference replaces it whole.
#include "Driver.h"
#include "ManifestWriter.h"
#include "RunOutputs.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;

namespace {

// What stands at the output's path when the second write starts. NoFile never reaches
// existingContent(), because the test skips planting a file for it.
enum Existing { Identical, OneByteLonger, OneByteShorter, SameSizeOneByteOff, NoFile };

// A whole second long past, so a file written during the test, which gets the current time, cannot
// match it by chance.
const QDateTime kOldTime = QDateTime::fromSecsSinceEpoch(1000000000, Qt::UTC);

// ReadWrite opens the file without truncating it, so the content survives; WriteOnly alone would
// empty it. setFileTime() works only on an open file.
bool setModificationTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A new QFileInfo each time reads the file system afresh instead of a value cached before the
// write.
QDateTime modificationTime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}

// The header must not be empty: chopped(1) needs a byte to drop, and the middle index needs a byte
// to change.
QByteArray existingContent(Existing existing, const QByteArray &header)
{
    switch (existing) {
    case OneByteLonger:
        return header + '\n';
    case OneByteShorter:
        return header.chopped(1);
    case SameSizeOneByteOff: {
        QByteArray changed = header;
        // The middle byte becomes 'x', or 'y' where it is 'x' already, so it differs whatever it
        // was: "abxd" has index 2 changed and gives "abyd".
        changed[changed.size() / 2] = changed.at(changed.size() / 2) == 'x' ? 'y' : 'x';
        return changed;
    }
    default:
        return header;
    }
}

// Every file under dir, hidden ones included, by its path relative to dir: a
// temporary or kept copy left behind would show here.
QStringList treeFiles(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(dir).relativeFilePath(it.next()));
    // QDirIterator promises no order, and the test compares two of these lists directly.
    files.sort();
    return files;
}

} // namespace

class UnchangedHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outputStepLeavesAnIdenticalOutputAlone_data();
    void outputStepLeavesAnIdenticalOutputAlone();
    void secondRunKeepsEveryOutput();

private:
    QList<passbake::EmittedPreset> m_presets;
};

// Gathers the sample presets once for all rows. If this fails, Qt Test runs none of the test
// functions.
void UnchangedHeaderTest::initTestCase()
{
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    QVERIFY(passbake::gatherAllPresets(testsupport::disk(), testsupport::sampleShadersDir(), passbake::FailurePolicy::StopAtFirst, run,
                                       failures));
    m_presets = run.presets;
}

void UnchangedHeaderTest::outputStepLeavesAnIdenticalOutputAlone_data()
{
    QTest::addColumn<QString>("output");
    // The enum travels as an int and is cast back in the test function.
    QTest::addColumn<int>("existing");
    QTest::addColumn<bool>("untouched");

    // The path under the work directory, as the run below names it.
    const char *const outputs[] = {"RenderGraphManifest.h", "RenderGraphManifest.h.d", "graphs/crt-pvm.dot"};
    for (const char *output : outputs) {
        QTest::addRow("%s identical", output) << output << int(Identical) << true;
        QTest::addRow("%s one byte longer", output) << output << int(OneByteLonger) << false;
        QTest::addRow("%s one byte shorter", output) << output << int(OneByteShorter) << false;
        QTest::addRow("%s same size, one byte off", output) << output << int(SameSizeOneByteOff) << false;
        QTest::addRow("%s no file yet", output) << output << int(NoFile) << false;
    }
}

// Writes once to learn the right bytes, empties the directory, plants one variant at the tested
// path, then writes again and looks at the content, the time and the set of files.
void UnchangedHeaderTest::outputStepLeavesAnIdenticalOutputAlone()
{
    QFETCH(QString, output);
    QFETCH(int, existing);
    QFETCH(bool, untouched);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(output);
    passbake::CommandLine commandLine;
    commandLine.outputPath = dir.filePath(QStringLiteral("RenderGraphManifest.h"));
    commandLine.depfilePath = dir.filePath(QStringLiteral("RenderGraphManifest.h.d"));
    commandLine.graphDir = dir.filePath(QStringLiteral("graphs"));
    passbake::RunRecord run;
    run.presets = m_presets;
    passbake::Diagnostic error;
    QVERIFY2(passbake::writeRunOutputs(testsupport::systemFiles(), commandLine, run, &error), qPrintable(passbake::plainForm(error)));
    const QByteArray bytes = readFile(path);
    // existingContent() relies on this, and an empty output would make the comparisons below say
    // little.
    QVERIFY(!bytes.isEmpty());
    const QStringList written = treeFiles(dir.path());
    // removeRecursively() deletes the temporary directory itself as well, so mkpath() brings back
    // both it and graphs, where the picture row plants its file.
    QVERIFY(QDir(dir.path()).removeRecursively() && QDir().mkpath(commandLine.graphDir));
    if (existing != NoFile) {
        QVERIFY(testsupport::writeFile(path, existingContent(Existing(existing), bytes)));
        QVERIFY(setModificationTime(path, kOldTime));
        // Reading the time back proves that the file system stored it exactly. Otherwise the rows
        // that expect a rewrite could pass merely because of rounding.
        QCOMPARE(modificationTime(path), kOldTime);
    }

    QVERIFY2(passbake::writeRunOutputs(testsupport::systemFiles(), commandLine, run, &error), qPrintable(passbake::plainForm(error)));
    QCOMPARE(readFile(path), bytes);
    // Without an earlier file the time is that of the new one, so that row expects false too.
    QCOMPARE(modificationTime(path) == kOldTime, untouched);
    QCOMPARE(treeFiles(dir.path()), written);
}

// The run as a build runs it twice over an unchanged tree: nothing it wrote is touched again.
void UnchangedHeaderTest::secondRunKeepsEveryOutput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("RenderGraphManifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("RenderGraphManifest.h.d"));
    const QString picturePath = dir.filePath(QStringLiteral("graphs/rewind.dot"));
    const QStringList arguments = {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(),
                                   QStringLiteral("--out"), outPath, QStringLiteral("--depfile"), depPath,
                                   QStringLiteral("--graph-dir"), dir.filePath(QStringLiteral("graphs"))};

    const testsupport::RunResult first = testsupport::runPassbake(arguments);
    QVERIFY(first.finished);
    QCOMPARE(first.exitCode, 0);
    const QStringList paths{outPath, depPath, picturePath};
    QList<QByteArray> bytes;
    for (const QString &path : paths) {
        bytes.append(readFile(path));
        QVERIFY(!bytes.last().isEmpty());
        // Ages the file after its bytes are read; a rewrite by the second run, even with equal
        // bytes, would then show in the time.
        QVERIFY(setModificationTime(path, kOldTime));
    }

    const testsupport::RunResult second = testsupport::runPassbake(arguments);
    QVERIFY(second.finished);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.standardOutput, first.standardOutput);
    // The second run must also finish without a warning or other message on standard error.
    QCOMPARE(second.standardError, QByteArray());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QCOMPARE(readFile(paths.at(i)), bytes.at(i));
        QCOMPARE(modificationTime(paths.at(i)), kOldTime);
    }
}

QTEST_GUILESS_MAIN(UnchangedHeaderTest)
#include "tst_unchangedheader.moc"
