// The depfile: which inputs a run depends on, how their paths are escaped for
// Make and Ninja, and when the tool writes the file.
#include "Depfile.h"
#include "Driver.h"
#include "FileTimes.h"
#include "SnapshotRun.h"
#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


using testsupport::Changes;
using testsupport::Edit;
using testsupport::Edits;
using testsupport::edit;
using testsupport::readFile;
using testsupport::runPassbake;

namespace {

// The strings built here are compared as text with what the run records, so shadersDir must be
// spelled just as it was given to the run. QDir::filePath only joins, so the file need not exist.
QString componentPath(const QString &shadersDir, const QString &fileName)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components/") + fileName);
}

// What a run over the tree lists in its depfile.
QStringList runInputs(const QString &shadersDir)
{
    // Gathers in this process instead of starting the tool. A failure is only warned about and
    // does not stop the test: the caller still gets whatever run.inputs holds by then, which lets
    // it look at trees with a file missing. failures must hold an entry whenever gatherAllPresets
    // returns false, since first() is read unchecked.
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    if (!passbake::gatherAllPresets(testsupport::disk(), shadersDir, passbake::FailurePolicy::StopAtFirst, run, failures))
        qWarning("%s", qPrintable(passbake::plainForm(failures.first())));
    return passbake::depfileInputs(run.inputs, shadersDir);
}

QSet<QString> filesUnder(const QString &dir)
{
    // Each path keeps dir as its prefix, so entries compare equal to QDir(dir).filePath(...). A
    // set is used because QDirIterator promises no order. Without QDir::Hidden, hidden files are
    // left out.
    QSet<QString> files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(it.next());
    return files;
}

} // namespace

// Three ways of testing meet here: calling depfileText and depfileCanSpell directly, gathering
// inputs in this process through runInputs, and running the whole tool to look at its files, exit
// code and messages. The last of these goes as far as letting GNU Make and Ninja read the depfile
// back.
class DepfileTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: escape_data() fills a table, then escape() runs once for each
    // row. Renaming one of a pair without the other breaks the link.
    void escape_data();
    void escape();
    void canSpell_data();
    void canSpell();
    void textListsEachInputOnItsOwnLine();
    void textWithoutInputs();

    void sampleTreeInputsAreItsShaderFiles();
    void inputsFollowWhatTheRunReads_data();
    void inputsFollowWhatTheRunReads();

    void fragmentOnlyPassInPassOrder();
    void runWritesDepfileAfterHeader();
    void failedRunWritesNeitherFile_data();
    void failedRunWritesNeitherFile();
    void depfileTargetNamesTheGivenPath();

    void readBackByMakeAndNinja_data();
    void readBackByMakeAndNinja();
    void refusedPath_data();
    void refusedPath();
};

void DepfileTest::escape_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "shaders/vulkan/components/stock.slang" << "shaders/vulkan/components/stock.slang";
    QTest::newRow("space") << "my shaders/a.slang" << "my\\ shaders/a.slang";
    QTest::newRow("two spaces") << "a  b" << "a\\ \\ b";
    QTest::newRow("hash") << "take#2/a.slang" << "take\\#2/a.slang";
    // Make and Ninja both expand variables at a dollar, so each one is doubled, whatever follows
    // it.
    QTest::newRow("dollar") << "$HOME/a.slang" << "$$HOME/a.slang";
    QTest::newRow("two dollars") << "a$$b" << "a$$$$b";
    // A backslash before an ordinary character stands for itself and stays single. It is doubled
    // only where it would otherwise run into an escape or the end of the path, as the next rows
    // show.
    QTest::newRow("lone backslash") << "a\\b" << "a\\b";
    // The path holds one backslash and a space. The backslash is doubled and the space gets its
    // own, which makes three in front of the space. In the next row two backslashes before '#'
    // become 2 * 2 + 1 = 5.
    QTest::newRow("backslash before space") << "a\\ b" << "a\\\\\\ b";
    QTest::newRow("two backslashes before hash") << "a\\\\#b" << "a\\\\\\\\\\#b";
    // Left single, the last backslash would take the colon after a target, or the line break after
    // an input, as the character it escapes.
    QTest::newRow("trailing backslash") << "dir\\" << "dir\\\\";
    QTest::newRow("colon behind a backslash, percent as it is") << "C:/x%y.slang" << "C\\:/x%y.slang";
    QTest::newRow("non-ASCII passes") << QString::fromUtf16(u"sch\u00e4der/a.slang")
                                      << QString::fromUtf16(u"sch\u00e4der/a.slang");
}

void DepfileTest::escape()
{
    QFETCH(QString, path);
    QFETCH(QString, escaped);
    QCOMPARE(passbake::depfileText(path, {}), escaped + QStringLiteral(":\n"));
    QCOMPARE(passbake::depfileText(QStringLiteral("t"), {path}), QStringLiteral("t: \\\n  ") + escaped + QStringLiteral("\n"));
}

// Paths GNU Make or Ninja would read back as another path, or as several.
void DepfileTest::canSpell_data()
{
    // An empty problem means the path is accepted. isTarget matters because a character can be
    // fine in an input and refused in the target, as the percent is.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isTarget");
    QTest::addColumn<QString>("problem");

    // The shared tail of the messages about characters the two tools disagree on. Rows put the
    // culprit in front of it, as in "'%' in the target" plus this text.
    const QString both = QStringLiteral(" has no spelling there that GNU Make and Ninja both read");
    QTest::newRow("plain") << "shaders/a.slang" << false << "";
    // Accepted as an input even with a backslash before a letter and another before a space. The
    // same backslash before '#', '$' or ':' is refused further down, so the character after it
    // decides.
    QTest::newRow("space, dollar, hash, colon, percent, backslash inside")
        << "a b$c#d:e%f\\g\\ h/\u00fc" << false << "";
    QTest::newRow("line feed") << "a\nb" << false << "a line feed has no spelling there";
    QTest::newRow("tab") << "a\tb" << false << "a tab has no spelling there";
    QTest::newRow("carriage return") << "a\rb" << false << "a carriage return has no spelling there";
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, "\x01b" would be the single character 0x1b.
    QTest::newRow("other control character") << "a\x01" "b" << false << "a control character has no spelling there";
    // Delete is 0x7f, above the printable range, so a test for codes below the space alone would
    // let it through.
    QTest::newRow("delete") << "a\x7f" << false << "a control character has no spelling there";
    // The depfile is UTF-8: a whole pair is a letter like any other, half of one has no bytes there.
    QTest::newRow("letters outside the Basic Multilingual Plane") << "shaders-\U0001F600-\u0436" << false << "";
    const QString halfPair = QStringLiteral("half of a surrogate pair has no spelling there");
    // Together these two units form U+1F600, the letter accepted above. Apart, each is half a
    // pair.
    const QChar high(0xd83d);
    const QChar low(0xde00);
    QTest::newRow("high surrogate alone") << QStringLiteral("a") + high + QStringLiteral("b") << false << halfPair;
    // Here no unit follows the high surrogate, so the search for its partner must stop at the end
    // of the string. The row also covers the target role.
    QTest::newRow("high surrogate at the end") << QStringLiteral("ab") + high << true << halfPair;
    QTest::newRow("low surrogate alone") << QStringLiteral("a") + low + QStringLiteral("b") << false << halfPair;
    // The second and third units make a whole pair, so the first is the one left alone. A check
    // that merely counted halves or looked for some later low surrogate could miss it.
    QTest::newRow("two high surrogates") << QString(high) + high + low << false << halfPair;
    // Wrapped in QByteArray because looping over the bare literal would also visit its terminating
    // zero. For '*' the row is named "'*'", the path is "a*b" and the problem starts with "'*'".
    for (const char c : QByteArray("\"&'*;<=>?^`|")) {
        QTest::addRow("'%c'", c) << QStringLiteral("a%1b").arg(QLatin1Char(c)) << false
                                 << QStringLiteral("'%1'").arg(QLatin1Char(c)) + both;
    }
    // In a Make target a percent turns the rule into a pattern rule. In an input of an ordinary
    // rule it is a plain character, which is why the mixed row above passes with one.
    QTest::newRow("percent in the target") << "st%amp" << true << "'%' in the target" + both;
    QTest::newRow("backslash before hash") << "a\\#b" << false << "a backslash before '#'" + both;
    QTest::newRow("backslash before dollar") << "a\\$b" << false << "a backslash before '$'" + both;
    QTest::newRow("backslash before colon") << "a\\:b" << false << "a backslash before ':'" + both;
    QTest::newRow("backslash at the end") << "dir\\" << false << "a backslash at its end" + both;
    QTest::newRow("space at the end") << "dir " << false << "a space at its end" + both;
    // A colon inside a path is escaped and accepted, as in "a b$c#d:e" above; it is the position
    // at the end that is refused.
    QTest::newRow("colon at the end") << "dir:" << true << "':' at its end" + both;
}

void DepfileTest::canSpell()
{
    QFETCH(QString, path);
    QFETCH(bool, isTarget);
    QFETCH(QString, problem);
    QString found;
    QCOMPARE(passbake::depfileCanSpell(path, isTarget ? passbake::DepfileRole::Target : passbake::DepfileRole::Input,
                                       found),
             problem.isEmpty());
    // Compared for accepted paths too, so depfileCanSpell has to leave found empty when it returns
    // true.
    QCOMPARE(found, problem);
}

void DepfileTest::textListsEachInputOnItsOwnLine()
{
    // Fixes the layout: each input sits on a line of its own, indented by two spaces, and each
    // line but the last ends in a space and a backslash. A continuation after the last input would
    // join whatever came next to the rule.
    const QString text = passbake::depfileText(QStringLiteral("out dir/Manifest.h"),
                                               {QStringLiteral("a.slang"), QStringLiteral("b$.glslp")});
    QCOMPARE(text, QStringLiteral("out\\ dir/Manifest.h: \\\n  a.slang \\\n  b$$.glslp\n"));
}

void DepfileTest::textWithoutInputs()
{
    // With no inputs the rule ends right at the colon, with no trailing space and no continuation.
    QCOMPARE(passbake::depfileText(QStringLiteral("out.h"), {}), QStringLiteral("out.h:\n"));
}

void DepfileTest::sampleTreeInputsAreItsShaderFiles()
{
    // The sample tree holds exactly the files the catalogue reads, its README
    // aside; the two directories that hold them come last.
    const QString dir = testsupport::sampleShadersDir();
    QStringList inputs = runInputs(dir);
    // takeLast() below needs a list that is not empty, and the indexed checks after it need files
    // left once both directories are gone.
    QVERIFY(inputs.size() > 2);
    // The shader directory itself is the very last entry and the components directory the one
    // before, so the order of these two calls matters. What remains in inputs is files alone.
    QCOMPARE(inputs.takeLast(), dir);
    QCOMPARE(inputs.takeLast(), QDir(dir).filePath(QStringLiteral("vulkan/components")));
    QSet<QString> expected = filesUnder(dir);
    expected.remove(QDir(dir).filePath(QStringLiteral("README.md")));
    QCOMPARE(QSet<QString>(inputs.cbegin(), inputs.cend()), expected);
    // The comparison as sets hides a path listed twice; equal sizes rule that out.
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
    // Paths are relative to the copied tree, and an empty addedFile or removedFile means no change
    // of that kind.
    QTest::addColumn<QString>("addedFile");
    QTest::addColumn<QString>("removedFile");
    QTest::addColumn<QString>("checkedFile");
    QTest::addColumn<bool>("listed");

    // This row and the next make the same change and look at it from both sides: the .frag must go
    // from the list and the .slang must come in.
    QTest::newRow("a .slang beside the .frag replaces it")
        << "vulkan/components/gc-player-signal.slang" << "" << "vulkan/components/gc-player-signal.frag" << false;
    QTest::newRow("the .slang itself is listed then")
        << "vulkan/components/gc-player-signal.slang" << "" << "vulkan/components/gc-player-signal.slang" << true;
    QTest::newRow("an unused component is not")
        << "vulkan/components/unused.slang" << "" << "vulkan/components/unused.slang" << false;
    QTest::newRow("a .glslp for a retired preset is read") << "crt-pvm.glslp" << "" << "crt-pvm.glslp" << true;
    // The counterpart of the row above: the added file does exist, yet it must stay off the list
    // because the run does not read it.
    QTest::newRow("stock has no .glslp to read") << "stock.glslp" << "" << "stock.glslp" << false;
    QTest::newRow("a removed .glslp is not listed") << "" << "rewind.glslp" << "rewind.glslp" << false;
    // runInputs carries on after a failed gather, so this row can still check the list when the
    // missing source makes gathering fail.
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
    // Each row works on a fresh copy, so its change cannot reach the sample tree or another row.
    const QString tree = dir.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), tree));
    if (!addedFile.isEmpty())
        QVERIFY(testsupport::writeFile(QDir(tree).filePath(addedFile), "// added\n"));
    if (!removedFile.isEmpty())
        QVERIFY(QFile::remove(QDir(tree).filePath(removedFile)));

    const QStringList inputs = runInputs(tree);
    // A plain text match: both sides start from the same spelling of tree, and no path is
    // normalised here.
    QCOMPARE(inputs.contains(QDir(tree).filePath(checkedFile)), listed);
}

// The inputs of a preset are its passes' sources in pass order, a pass whose
// source is a .frag included.
void DepfileTest::fragmentOnlyPassInPassOrder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString tree = dir.filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), tree));
    // With the .slang gone, the pass has only a .frag as its source. Renaming keeps the base name,
    // by which the pass finds its source.
    QVERIFY(QFile::rename(componentPath(tree, QStringLiteral("crt-linearize.slang")),
                          componentPath(tree, QStringLiteral("crt-linearize.frag"))));

    const QStringList expected = {componentPath(tree, QStringLiteral("gc-player-signal.frag")),
                                  QDir(tree).filePath(QStringLiteral("gc-player-signal.glslp")),
                                  componentPath(tree, QStringLiteral("crt-linearize.frag")),
                                  componentPath(tree, QStringLiteral("crt-abl-tiles.slang"))};
    // mid() copes with a list shorter than expected, so too few inputs show up as a failed
    // comparison and not as an index out of range.
    QCOMPARE(runInputs(tree).mid(0, expected.size()), expected);
}

void DepfileTest::runWritesDepfileAfterHeader()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("Manifest.h.d"));
    // If the tool appended to the old file, these bytes would still stand at the front and the
    // startsWith check below would fail.
    QVERIFY(testsupport::writeFile(depPath, QByteArray(4096, 'x'))); // replaced whole
    const QString shaders = testsupport::sampleShadersDir();

    const testsupport::RunResult result = runPassbake({QStringLiteral("--shaders-dir"), shaders,
                                                       QStringLiteral("--depfile"), depPath,
                                                       QStringLiteral("--out"), outPath});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    // Asking for a depfile must not change the header, which is held to the same golden text.
    QCOMPARE(readFile(outPath), testsupport::goldenHeader());

    // A colon in a path, as after a Windows drive letter, is escaped.
    const auto spelled = [](const QString &path) { return path.toUtf8().replace(":", "\\:"); };
    const QByteArray depfile = readFile(depPath);
    // spelled escapes colons and nothing else, so this comparison relies on the temporary
    // directory and the sample tree having no space, '#' or '$' in their paths.
    QVERIFY(depfile.startsWith(spelled(outPath) + ": \\\n  "));
    // The trailing continuation is part of the match: a component is never the last entry, because
    // the two directories follow all files.
    QVERIFY(depfile.contains("  " + spelled(componentPath(shaders, QStringLiteral("crt-scanline.slang"))) + " \\\n"));
    // Hidden files are included so that a temporary file left behind by the writing would show up
    // as an extra entry.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("Manifest.h"), QStringLiteral("Manifest.h.d")}));
}

// A failed run writes neither file: what stood at the output paths before
// stays, byte for byte, and nothing appears where nothing stood.
void DepfileTest::failedRunWritesNeitherFile_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("depfile"); // @WORK@ stands for the work directory
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<Changes>("changes");

    // Both output paths are writable and already hold old content, so the missing source is the
    // one reason for failure. The changes column then expects the old bytes in both places.
    QTest::newRow("a preset fails")
        << Edits{edit(Edit::Remove, QStringLiteral("shaders/vulkan/components/rewind.slang")),
                 edit(Edit::Write, QStringLiteral("Manifest.h"), "// previous header\n"),
                 edit(Edit::Write, QStringLiteral("Manifest.h.d"), "Manifest.h: old.slang\n")}
        << QStringLiteral("@WORK@/Manifest.h.d")
        << QByteArray("passbake: preset 'rewind' pass 0 ('rewind') has no shaders/vulkan/components source\n")
        << Changes{{QStringLiteral("Manifest.h"), "// previous header\n"},
                   {QStringLiteral("Manifest.h.d"), "Manifest.h: old.slang\n"}};
    // Every output is prepared before any is written.
    QTest::newRow("the depfile cannot be written")
        << Edits{} << QStringLiteral("@WORK@/missing/Manifest.h.d")
        << QByteArray("passbake: failed to write '@WORK@/missing/Manifest.h.d'\n")
        << Changes{{QStringLiteral("Manifest.h"), testsupport::kAbsentMark},
                   {QStringLiteral("missing/Manifest.h.d"), testsupport::kAbsentMark}};
}

void DepfileTest::failedRunWritesNeitherFile()
{
    testsupport::RunCase run;
    QFETCH(Edits, edits);
    QFETCH(QString, depfile);
    QFETCH(QByteArray, standardError);
    QFETCH(Changes, changes);
    // QFETCH declares a new local variable under the column's name, so it cannot fill a member
    // directly and the values are copied over.
    run.edits = edits;
    run.arguments = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/shaders"), QStringLiteral("--out"),
                     QStringLiteral("@WORK@/Manifest.h"), QStringLiteral("--depfile"), depfile};
    run.status = 1;
    run.standardError = standardError;
    run.notices = 9;
    run.changes = changes;
    testsupport::checkRun(run);
}

void DepfileTest::depfileTargetNamesTheGivenPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString outPath = dir.filePath(QStringLiteral("Manifest.h"));
    const QString depPath = dir.filePath(QStringLiteral("Manifest.d"));
    // The target is a path that is not created and differs from --out. Its space shows that a name
    // given by hand is escaped like a derived one.
    const testsupport::RunResult result = runPassbake(
        {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"), outPath,
         QStringLiteral("--depfile-target"), QStringLiteral("stamp dir/manifest.stamp"), QStringLiteral("--depfile"),
         depPath});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    const QByteArray depfile = readFile(depPath);
    QVERIFY2(depfile.startsWith("stamp\\ dir/manifest.stamp: \\\n  "), depfile.left(80).constData());
    // The option changes the name inside the depfile, not the place of the header, which still
    // lands at --out.
    QCOMPARE(readFile(outPath), testsupport::goldenHeader());
}

namespace {

// The tool's path, or empty; under CI a missing tool fails the test instead.
QString buildTool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// status stays -1 unless the program started, ended in time and exited normally, so it cannot be
// mistaken for a success.
struct ToolRun {
    int status = -1;
    QByteArray output;
};

ToolRun runIn(const QString &dir, const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    // With both channels merged, a caller can search output without knowing which stream a tool
    // writes its message to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ToolRun run;
    // The limit is 60000 ms. waitForFinished also returns false when the program could not be
    // started. If it is still running after that, the QProcess destructor kills it on return.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.output = process.readAll();
    return run;
}

// What GNU Make and Ninja make of the depfile: whether each thinks the stamp
// it names as its target is out of date.
struct Verdict {
    bool makeOutOfDate;
    bool ninjaOutOfDate;
};

// Both calls only ask and run no command, so the stamp keeps its time and the question can be put
// again for each path. A tool that fails outright also counts as out of date; the caller therefore
// first demands a verdict with both fields false.
Verdict verdictIn(const QString &dir, const QString &make, const QString &ninja)
{
    // make -q: 0 when the target is up to date, 1 when it is not.
    const ToolRun makeRun = runIn(dir, make, {QStringLiteral("-q")});
    // The output is searched because a dry run of Ninja exits with 0 whether or not there is work.
    const ToolRun ninjaRun = runIn(dir, ninja, {QStringLiteral("-n")});
    return Verdict{makeRun.status != 0, !ninjaRun.output.contains("no work to do")};
}

constexpr qint64 kLongAgo = 946684800; // 2000-01-01

} // namespace

// A shader tree whose directory name holds the row's character: the depfile
// written for it is read back by the real GNU Make and Ninja, and touching
// any listed input, directories included, makes both rebuild, while touching
// a file the run does not read makes neither.
void DepfileTest::readBackByMakeAndNinja_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("everyPath"); // every path of the tree touched in turn, or a few of each kind

    // A percent is allowed in these names because the tree's paths are inputs; the target in this
    // test is the plain word "stamp". The last name is given as UTF-8 bytes and decoded below.
    for (const char *name : {"sh ders", "sh$ders", "sh#ders", "sh\\ders", "sh\\ ders", "sh:ders", "sh%ders",
                             "sh\xc3\xbc\xe2\x82\xac"})
        QTest::newRow(name) << QString::fromUtf8(name) << false;
    QTest::newRow("every character at once") << QString::fromUtf8("s h$$#%:\\x\\ \xc3\xbc") << true;
}

void DepfileTest::readBackByMakeAndNinja()
{
    QFETCH(QString, directory);
    QFETCH(bool, everyPath);
    if (testsupport::onWindows())
        QSKIP("the build host's GNU Make and Ninja cannot be started from a Windows program");
    const QString make = buildTool("make");
    const QString ninja = buildTool("ninja");
    if (make.isEmpty() || ninja.isEmpty()) {
        // QFAIL returns from the test, so under CI the skip below is not reached.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("GNU Make and Ninja are needed: scripts/test.sh installs them");
        QSKIP("GNU Make or Ninja is not installed");
    }

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString tree = QDir(work.path()).filePath(directory);
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), tree));
    // The target is the relative name "stamp" because Make and Ninja match it against the same
    // word in the two build files, and both are started in the work directory.
    const testsupport::RunResult result = runPassbake(
        {QStringLiteral("--shaders-dir"), tree, QStringLiteral("--out"), work.filePath(QStringLiteral("M.h")),
         QStringLiteral("--depfile"), work.filePath(QStringLiteral("M.d")), QStringLiteral("--depfile-target"),
         QStringLiteral("stamp")});
    QVERIFY(result.finished);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);

    // The depfile's rule has no recipe; it adds its inputs to the stamp rule written here. The tab
    // before touch is required by Make's syntax.
    QVERIFY(testsupport::writeFile(work.filePath(QStringLiteral("Makefile")), "stamp:\n\ttouch stamp\n-include M.d\n"));
    // With depfile alone and no deps setting, Ninja reads M.d again at each start, so the verdicts
    // really come from the file the tool wrote.
    QVERIFY(testsupport::writeFile(work.filePath(QStringLiteral("build.ninja")),
                                   "rule bake\n  command = touch stamp\n  depfile = M.d\nbuild stamp: bake\n"));
    // The iterator returns what lies below tree but not tree itself, which has to be put in by
    // hand because it is one of the inputs.
    QStringList everything{tree};
    QDirIterator it(tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        everything.append(it.next());
    // Makes the whole tree older than the stamp built next. Setting a file's time does not alter
    // its directory's, so the order of the paths is of no matter.
    for (const QString &path : everything)
        QVERIFY2(testsupport::setModificationTime(path, kLongAgo), qPrintable(path));
    // Ninja has to run as well although Make has already made the stamp: it treats an output
    // missing from its own log as out of date.
    QCOMPARE(runIn(work.path(), make, {}).status, 0);
    QCOMPARE(runIn(work.path(), ninja, {}).status, 0);
    // The baseline: without it, a tool that called the stamp out of date every time would pass for
    // each listed path.
    const Verdict clean = verdictIn(work.path(), make, ninja);
    QVERIFY(!clean.makeOutOfDate);
    QVERIFY(!clean.ninjaOutOfDate);

    const QStringList inputs = runInputs(tree);
    // Keeps the index size() - 2 below in range and the first input distinct from the two
    // directories at the end.
    QVERIFY(inputs.size() > 2);
    // A few of each kind: the first input, the two directories and a file
    // the run does not read.
    const QStringList touched = everyPath ? everything
                                          : QStringList{inputs.first(), inputs.at(inputs.size() - 2), inputs.last(),
                                                        QDir(tree).filePath(QStringLiteral("README.md"))};
    // An hour ahead is later than the stamp even on a file system that keeps whole seconds.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 3600;
    for (const QString &path : touched) {
        QVERIFY(testsupport::setModificationTime(path, later));
        const Verdict touched = verdictIn(work.path(), make, ninja);
        // Put back before the next path is tried, so that each verdict has a single newer path to
        // explain it.
        QVERIFY(testsupport::setModificationTime(path, kLongAgo));
        // Checked in both directions. The tree's "vulkan" directory, for one, is in everything but
        // not among the inputs, so touching it must leave both tools with nothing to do.
        const bool listed = inputs.contains(path);
        QVERIFY2(touched.makeOutOfDate == listed, qPrintable(QStringLiteral("make, ") + path));
        QVERIFY2(touched.ninjaOutOfDate == listed, qPrintable(QStringLiteral("ninja, ") + path));
    }
}

// A shader tree whose directory name holds a character that GNU Make or Ninja
// would misread, or that has no spelling at all there: the run is refused with
// the path named, control characters escaped, and writes neither file.
void DepfileTest::refusedPath_data()
{
    QTest::addColumn<QByteArray>("directory");
    QTest::addColumn<QByteArray>("standardError"); // @WORK@ stands for the work directory

    // A full message is this text, the directory's name as printed, source and then the reason.
    // gc-player-signal.frag is named because it is the first input, and its path already holds the
    // bad character.
    const QByteArray first = "passbake: the depfile cannot name '@WORK@/";
    const QByteArray source = "/vulkan/components/gc-player-signal.frag': ";
    const QByteArray both = " has no spelling there that GNU Make and Ninja both read\n";
    QTest::newRow("tab") << QByteArray("sh\tders") << first + "sh\\tders" + source + "a tab has no spelling there\n";
    QTest::newRow("carriage return")
        << QByteArray("sh\rders") << first + "sh\\rders" + source + "a carriage return has no spelling there\n";
    QTest::newRow("equals sign") << QByteArray("sh=ders") << first + "sh=ders" + source + "'='" + both;
    QTest::newRow("semicolon") << QByteArray("sh;ders") << first + "sh;ders" + source + "';'" + both;
    QTest::newRow("single quote") << QByteArray("sh'ders") << first + "sh'ders" + source + "'''" + both;
    // A message writes a backslash as "\\", so that it reads as no escape.
    QTest::newRow("backslash before hash")
        << QByteArray("sh\\#ders") << first + "sh\\\\#ders" + source + "a backslash before '#'" + both;
    // No source in this row and the next two: in a file's path the name is followed by '/', so
    // nothing stands at the end. The character is last only in the entry for the tree directory
    // itself, and that is the path named.
    QTest::newRow("backslash at the end") << QByteArray("sh\\") << first + "sh\\\\': a backslash at its end" + both;
    QTest::newRow("space at the end") << QByteArray("sh ") << first + "sh ': a space at its end" + both;
    QTest::newRow("colon at the end") << QByteArray("sh:") << first + "sh:': ':' at its end" + both;
}

void DepfileTest::refusedPath()
{
    QFETCH(QByteArray, directory);
    QFETCH(QByteArray, standardError);
    if (testsupport::onWindows())
        QSKIP("the directory names are made for a POSIX file system");
    testsupport::RunCase run;
    // The tree is moved to the row's name, so the paths under it carry the character while the
    // work directory's own path does not change.
    run.edits = {edit(Edit::Move, testsupport::kShaders, directory)};
    // The target is given as "stamp" so that the refusal can come from an input alone.
    run.arguments = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/") + QString::fromUtf8(directory),
                     QStringLiteral("--out"), QStringLiteral("@WORK@/M.h"), QStringLiteral("--depfile"),
                     QStringLiteral("@WORK@/M.d"), QStringLiteral("--depfile-target"), QStringLiteral("stamp")};
    run.status = 1;
    run.standardError = standardError;
    run.notices = 9;
    // Neither file existed before, and the header must not appear although nothing is wrong with
    // its own path.
    run.changes = {{QStringLiteral("M.h"), testsupport::kAbsentMark}, {QStringLiteral("M.d"), testsupport::kAbsentMark}};
    testsupport::checkRun(run);
}

// Sets up a QCoreApplication, so no display is needed. The .moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(DepfileTest)
#include "tst_depfile.moc"
