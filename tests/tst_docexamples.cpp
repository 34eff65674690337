// End-to-end: every example of what passbake prints in the README, the manual
// and the design notes, run as the text shows it. An example is a fenced block right after a
// mark, "<!-- example -->", or "<!-- example" and "-->" around the changes the
// example makes to a copy of the sample tree, one a line:
//   remove PATH
//   append PATH LINE
//   replace PATH OLD => NEW    (OLD occurs exactly once; "\n" in NEW is a line break)
//   compile DIR                (every component's program, DIR/NAME.frag.spv)
// The block holds "$ passbake ARGUMENTS" lines, each followed by what the run
// prints, standard output and standard error as one stream. A block without a
// mark that looks like one of passbake's transcripts fails, so that no
// example escapes the check by losing its mark.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

const char *const kDocuments[] = {"README.md", "docs/manual.md", "docs/design.md"};

struct Example {
    QString place; // "docs/manual.md:57", the line of its mark
    QStringList changes;
    QStringList lines;
};

// What a transcript's lines look like: a command, a plain-form line, a line of
// the gcc form.
bool looksLikeTranscript(const QString &line)
{
    static const QRegularExpression compilerForm(QStringLiteral("^\\S+?(:\\d+:\\d+)?: (error|warning|note): "));
    return line.startsWith(QLatin1String("$ passbake")) || line.startsWith(QLatin1String("passbake: "))
        || compilerForm.match(line).hasMatch();
}

// The lines of the fenced block that opens at lines[at], up to its closing
// fence, after which at stands; false when it never closes.
bool readBlock(const QStringList &lines, qsizetype &at, QStringList &block)
{
    block.clear();
    for (++at; at < lines.size(); ++at) {
        if (lines.at(at).startsWith(QLatin1String("```")))
            return true;
        block.append(lines.at(at));
    }
    return false;
}

// The examples of a document, and the places of the blocks that look like
// transcripts without a mark; false with the reason when a mark or a block is
// malformed.
bool readExamples(const QString &document, QList<Example> &examples, QStringList &unmarked, QString *error)
{
    const QByteArray bytes = readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/") + document);
    if (bytes.isEmpty()) {
        *error = document + QStringLiteral(" cannot be read");
        return false;
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QString place = QStringLiteral("%1:%2").arg(document).arg(at + 1);
        const QString &line = lines.at(at);
        QStringList block;
        if (line.startsWith(QLatin1String("<!-- example"))) {
            Example example;
            example.place = place;
            if (line != QLatin1String("<!-- example -->")) {
                if (line != QLatin1String("<!-- example")) {
                    *error = place + QStringLiteral(": a mark is \"<!-- example -->\" or \"<!-- example\"");
                    return false;
                }
                for (++at; at < lines.size() && lines.at(at) != QLatin1String("-->"); ++at)
                    example.changes.append(lines.at(at));
            }
            ++at;
            if (at >= lines.size() || !lines.at(at).startsWith(QLatin1String("```"))
                || !readBlock(lines, at, example.lines)) {
                *error = place + QStringLiteral(": the mark is not followed by a fenced block");
                return false;
            }
            examples.append(example);
        } else if (line.startsWith(QLatin1String("```"))) {
            if (!readBlock(lines, at, block)) {
                *error = place + QStringLiteral(": the fenced block does not close");
                return false;
            }
            if (std::any_of(block.cbegin(), block.cend(), looksLikeTranscript))
                unmarked.append(place);
        }
    }
    return true;
}

// A path of a change, inside the work directory.
bool workPath(const QDir &work, const QString &path, QString &resolved)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.split(QLatin1Char('/')).contains(QLatin1String("..")))
        return false;
    resolved = work.filePath(path);
    return true;
}

// Makes one change of an example's mark in the work directory.
bool makeChange(const QDir &work, const QString &change, QString *error)
{
    const QString op = change.section(QLatin1Char(' '), 0, 0);
    QString path;
    if (!workPath(work, change.section(QLatin1Char(' '), 1, 1), path)) {
        *error = QStringLiteral("no relative path inside the tree in '%1'").arg(change);
        return false;
    }
    const QString rest = change.section(QLatin1Char(' '), 2);
    if (op == QLatin1String("remove") && rest.isEmpty()) {
        if (QFile::remove(path))
            return true;
        *error = QStringLiteral("cannot remove ") + path;
        return false;
    }
    if (op == QLatin1String("append") && !rest.isEmpty()) {
        QByteArray text = readFile(path);
        if (text.isEmpty() || !text.endsWith('\n')) {
            *error = path + QStringLiteral(" is empty or does not end in a line feed");
            return false;
        }
        return writeFile(path, text + rest.toUtf8() + '\n');
    }
    const QStringList sides = rest.split(QStringLiteral(" => "));
    if (op == QLatin1String("replace") && sides.size() == 2) {
        QString text = QString::fromUtf8(readFile(path));
        if (text.count(sides.at(0)) != 1) {
            *error = QStringLiteral("'%1' occurs %2 times in %3").arg(sides.at(0)).arg(text.count(sides.at(0))).arg(path);
            return false;
        }
        QString replacement = sides.at(1);
        replacement.replace(QLatin1String("\\n"), QLatin1String("\n"));
        return writeFile(path, text.replace(sides.at(0), replacement).toUtf8());
    }
    if (op == QLatin1String("compile") && rest.isEmpty()) {
        const QDir components(work.filePath(QStringLiteral("shaders/vulkan/components")));
        if (!QDir().mkpath(path) || !testsupport::compileSlang(components.path(), path)) {
            *error = QStringLiteral("the Slang compiler failed");
            return false;
        }
        for (const QString &fragment : components.entryList({QStringLiteral("*.frag")}, QDir::Files)) {
            if (!testsupport::compileGlsl(QStringLiteral("glslc"), components.filePath(fragment),
                                          QDir(path).filePath(fragment + QStringLiteral(".spv")))) {
                *error = QStringLiteral("glslc failed on ") + fragment;
                return false;
            }
        }
        return true;
    }
    *error = QStringLiteral("'%1' is no change this test makes").arg(change);
    return false;
}

// Runs passbake in the work directory; what it printed on both streams, in
// the order it wrote them.
bool runMerged(const QString &workDir, const QStringList &arguments, QByteArray &printed)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(PASSBAKE_BINARY), arguments);
    const bool finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    printed = process.readAll();
    return finished;
}

} // namespace

class DocExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void everyTranscriptIsAnExample_data();
    void everyTranscriptIsAnExample();
    void examples_data();
    void examples();
};

void DocExamplesTest::everyTranscriptIsAnExample_data()
{
    QTest::addColumn<QString>("document");
    for (const char *document : kDocuments)
        QTest::newRow(document) << QString::fromLatin1(document);
}

void DocExamplesTest::everyTranscriptIsAnExample()
{
    QFETCH(QString, document);

    QList<Example> examples;
    QStringList unmarked;
    QString error;
    QVERIFY2(readExamples(document, examples, unmarked, &error), qPrintable(error));
    QVERIFY2(unmarked.isEmpty(),
             qPrintable(QStringLiteral("a block without a mark looks like a transcript: ") + unmarked.join(", ")));
    // Each document shows passbake at work; a reading that finds no example
    // would check none.
    QVERIFY(!examples.isEmpty());
}

void DocExamplesTest::examples_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("lines");
    for (const char *document : kDocuments) {
        QList<Example> examples;
        QStringList unmarked;
        QString error;
        // A document that cannot be read fails everyTranscriptIsAnExample.
        if (!readExamples(QString::fromLatin1(document), examples, unmarked, &error))
            continue;
        for (const Example &example : examples)
            QTest::newRow(qPrintable(example.place)) << example.changes << example.lines;
    }
}

void DocExamplesTest::examples()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, lines);

    const bool compiles = std::any_of(changes.cbegin(), changes.cend(), [](const QString &change) {
        return change.startsWith(QLatin1String("compile "));
    });
    if (testsupport::onWindows() && compiles)
        QSKIP("the programs are compiled by the build host's node and glslc, which a Windows program cannot start");
    const QString slangMissing = testsupport::slangCompilerMissing();
    if (compiles && !slangMissing.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(slangMissing));
        QSKIP(qPrintable(slangMissing));
    }
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir workDir(work.path());
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), workDir.filePath(QStringLiteral("shaders"))));
    for (const QString &change : changes) {
        QString error;
        QVERIFY2(makeChange(workDir, change, &error), qPrintable(error));
    }

    QVERIFY2(!lines.isEmpty() && lines.first().startsWith(QLatin1String("$ ")), "the block starts with no command");
    static const QRegularExpression shellSyntax(QStringLiteral("[\"'\\\\|&;<>()$`*?~]"));
    for (qsizetype at = 0; at < lines.size();) {
        const QString command = lines.at(at).mid(2);
        QStringList expected;
        for (++at; at < lines.size() && !lines.at(at).startsWith(QLatin1String("$ ")); ++at)
            expected.append(lines.at(at));
        QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY2(!words.isEmpty() && words.takeFirst() == QLatin1String("passbake"),
                 qPrintable(QStringLiteral("not a passbake command: ") + command));
        QVERIFY2(!command.contains(shellSyntax), qPrintable(QStringLiteral("more than plain words: ") + command));
        QByteArray printed;
        QVERIFY2(runMerged(work.path(), words, printed), qPrintable(command));
        const QByteArray shown = expected.isEmpty() ? QByteArray() : expected.join(QLatin1Char('\n')).toUtf8() + '\n';
        QCOMPARE(QString::fromUtf8(printed), QString::fromUtf8(shown));
    }
}

QTEST_GUILESS_MAIN(DocExamplesTest)
#include "tst_docexamples.moc"
