// The depfile: which inputs a run depends on, how their paths are escaped for
// Make and Ninja, and when the tool writes the file.
#include "Depfile.h"
#include "Driver.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

namespace {

QString componentPath(const QString &shadersDir, const QString &fileName)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components/") + fileName);
}

// What a run over the tree lists in its depfile.
QStringList runInputs(const QString &shadersDir)
{
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    if (!passbake::gatherAllPresets(testsupport::disk(), shadersDir, passbake::FailurePolicy::StopAtFirst, run, failures))
        qWarning("%s", qPrintable(passbake::plainForm(failures.first())));
    return passbake::depfileInputs(run.inputs, shadersDir);
}

QSet<QString> filesUnder(const QString &dir)
{
    QSet<QString> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

} // namespace

class DepfileTest : public QObject {
    Q_OBJECT

private slots:
    void escape_data();
    void escape();
    void textListsEachInputOnItsOwnLine();
    void textWithoutInputs();

    void sampleTreeInputsAreItsShaderFiles();
    void inputsFollowWhatTheRunReads_data();
    void inputsFollowWhatTheRunReads();

    void runWritesDepfileAfterHeader();
    void failedRunWritesNeitherFile();
    void unwritableDepfileFailsTheRun();
    void depfileTargetNamesTheGivenPath();
};

void DepfileTest::escape_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "shaders/vulkan/components/stock.slang" << "shaders/vulkan/components/stock.slang";
    QTest::newRow("space") << "my shaders/a.slang" << "my\\ shaders/a.slang";
    QTest::newRow("two spaces") << "a  b" << "a\\ \\ b";
    QTest::newRow("hash") << "take#2/a.slang" << "take\\#2/a.slang";
    QTest::newRow("dollar") << "$HOME/a.slang" << "$$HOME/a.slang";
    QTest::newRow("two dollars") << "a$$b" << "a$$$$b";
    QTest::newRow("lone backslash") << "a\\b" << "a\\b";
    QTest::newRow("backslash before space") << "a\\ b" << "a\\\\\\ b";
    QTest::newRow("two backslashes before hash") << "a\\\\#b" << "a\\\\\\\\\\#b";
    QTest::newRow("trailing backslash") << "dir\\" << "dir\\\\";
    QTest::newRow("colon and percent pass") << "C:/x%y.slang" << "C:/x%y.slang";
    QTest::newRow("non-ASCII passes") << QString::fromUtf16(u"sch\u00e4der/a.slang")
                                      << QString::fromUtf16(u"sch\u00e4der/a.slang");
}

void DepfileTest::escape()
{
    QFETCH(QString, path);
    QFETCH(QString, escaped);
    QCOMPARE(passbake::depfileEscape(path), escaped);
}

void DepfileTest::textListsEachInputOnItsOwnLine()
{
    const QString text = passbake::depfileText(QStringLiteral("out dir/Manifest.h"),
                                               {QStringLiteral("a.slang"), QStringLiteral("b$.glslp")});
    QCOMPARE(text, QStringLiteral("out\\ dir/Manifest.h: \\\n  a.slang \\\n  b$$.glslp\n"));
}

void DepfileTest::textWithoutInputs()
{
    QCOMPARE(passbake::depfileText(QStringLiteral("out.h"), {}), QStringLiteral("out.h:\n"));
}

void DepfileTest::sampleTreeInputsAreItsShaderFiles()
{
    // The sample tree holds exactly the files the catalogue reads, its README
    // aside; the two directories that hold them come last.
    const QString dir = testsupport::sampleShadersDir();
    QStringList inputs = runInputs(dir);
    QVERIFY(inputs.size() > 2);
    QCOMPARE(inputs.takeLast(), dir);
    QCOMPARE(inputs.takeLast(), QDir(dir).filePath(QStringLiteral("vulkan/components")));
    QSet<QString> expected = filesUnder(dir);
    expected.remove(QDir(dir).filePath(QStringLiteral("README.md")));
    QCOMPARE(QSet<QString>(inputs.cbegin(), inputs.cend()), expected);
    QCOMPARE(inputs.size(), expected.size()); // no repeats

    // Table order: gc-player-signal (a fragment-only pass, then its .glslp) comes first.
    QCOMPARE(inputs.at(0), componentPath(dir, QStringLiteral("gc-player-signal.frag")));
    QCOMPARE(inputs.at(1), QDir(dir).filePath(QStringLiteral("gc-player-signal.glslp")));
    QCOMPARE(inputs.last(), QDir(dir).filePath(QStringLiteral("rewind.glslp")));
}

// Each row changes a copy of the sample tree and names a path that must or
// must not be among the inputs afterwards.
void DepfileTest::inputsFollowWhatTheRunReads_data()
{
    QTest::addColumn<QString>("addedFile");
    QTest::addColumn<QString>("removedFile");
    QTest::addColumn<QString>("checkedFile");
    QTest::addColumn<bool>("listed");

    QTest::newRow("a .slang beside the .frag replaces it")
        << "vulkan/components/gc-player-signal.slang" << "" << "vulkan/components/gc-player-signal.frag" << false;
    QTest::newRow("the .slang itself is listed then")
        << "vulkan/components/gc-player-signal.slang" << "" << "vulkan/components/gc-player-signal.slang" << true;
    QTest::newRow("an unused component is not")
        << "vulkan/components/unused.slang" << "" << "vulkan/components/unused.slang" << false;
    QTest::newRow("a .glslp for a retired preset is read") << "crt-pvm.glslp" << "" << "crt-pvm.glslp" << true;
    QTest::newRow("stock has no .glslp to read") << "stock.glslp" << "" << "stock.glslp" << false;
    QTest::newRow("a removed .glslp is not listed") << "" << "rewind.glslp" << "rewind.glslp" << false;
    QTest::newRow("a missing source is not listed")
        << "" << "vulkan/components/rewind-noise.slang" << "vulkan/components/rewind-noise.slang" << false;
}

void DepfileTest::inputsFollowWhatTheRunReads()
{
    QFETCH(QString, addedFile);
    QFETCH(QString, removedFile);
    QFETCH(QString, checkedFile);
    QFETCH(bool, listed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tree = dir.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), tree));
    if (!addedFile.isEmpty())
        QVERIFY(testsupport::writeFile(QDir(tree).filePath(addedFile), "// added\n"));
    if (!removedFile.isEmpty())
        QVERIFY(QFile::remove(QDir(tree).filePath(removedFile)));

    const QStringList inputs = runInputs(tree);
    QCOMPARE(inputs.contains(QDir(tree).filePath(checkedFile)), listed);
}

void DepfileTest::runWritesDepfileAfterHeader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("Manifest.h.d"));
    QVERIFY(testsupport::writeFile(depPath, QByteArray(4096, 'x'))); // replaced whole
    const QString shaders = testsupport::sampleShadersDir();

    const testsupport::RunResult result = runPassbake({QStringLiteral("--shaders-dir"), shaders,
                                                       QStringLiteral("--depfile"), depPath,
                                                       QStringLiteral("--out"), outPath});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(outPath), testsupport::goldenHeader());

    const QByteArray depfile = readFile(depPath);
    QVERIFY(depfile.startsWith(outPath.toLocal8Bit() + ": \\\n  "));
    QVERIFY(depfile.contains("  " + componentPath(shaders, QStringLiteral("crt-scanline.slang")).toLocal8Bit()
                             + " \\\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("Manifest.h"), QStringLiteral("Manifest.h.d")}));
}

void DepfileTest::failedRunWritesNeitherFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tree = dir.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), tree));
    QVERIFY(QFile::remove(componentPath(tree, QStringLiteral("rewind.slang"))));
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("Manifest.h.d"));
    QVERIFY(testsupport::writeFile(outPath, "// previous header\n"));
    QVERIFY(testsupport::writeFile(depPath, "Manifest.h: old.slang\n"));

    const testsupport::RunResult result = runPassbake({QStringLiteral("--shaders-dir"), tree,
                                                       QStringLiteral("--out"), outPath,
                                                       QStringLiteral("--depfile"), depPath});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.standardError.startsWith("passbake: preset 'rewind' pass 0 ('rewind')"));
    QCOMPARE(readFile(outPath), QByteArray("// previous header\n"));
    QCOMPARE(readFile(depPath), QByteArray("Manifest.h: old.slang\n"));
}

void DepfileTest::unwritableDepfileFailsTheRun()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("missing/Manifest.h.d"));

    const testsupport::RunResult result = runPassbake({QStringLiteral("--shaders-dir"),
                                                       testsupport::sampleShadersDir(), QStringLiteral("--out"),
                                                       outPath, QStringLiteral("--depfile"), depPath});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.standardError, "passbake: failed to write '" + depPath.toLocal8Bit() + "'\n");
    // Every output is prepared before any is written.
    QVERIFY(!QFile::exists(outPath));
    QVERIFY(!QFile::exists(depPath));
}

void DepfileTest::depfileTargetNamesTheGivenPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("Manifest.d"));
    const testsupport::RunResult result = runPassbake(
        {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"), outPath,
         QStringLiteral("--depfile-target"), QStringLiteral("stamp dir/manifest.stamp"), QStringLiteral("--depfile"),
         depPath});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QByteArray depfile = readFile(depPath);
    QVERIFY2(depfile.startsWith("stamp\\ dir/manifest.stamp: \\\n  "), depfile.left(80).constData());
    QCOMPARE(readFile(outPath), testsupport::goldenHeader());
}

QTEST_GUILESS_MAIN(DepfileTest)
#include "tst_depfile.moc"
