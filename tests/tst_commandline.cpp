// End-to-end: the option pairs of the command line, --help and --version, run
// against the built tool over the bundled sample tree; every option the tool
// knows listed by --help and the man page the build made from the manual.
#include "CommandLine.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;

namespace {

// The bytes are compared exactly, newline included. In the rows of options_data() it goes with
// exit code 1, no output file and no notices, and no warning stands beside it.
const QByteArray kUsage = "usage: passbake --shaders-dir <path> --out <path>\n";

// Makes one whole line of standard error. Rows that expect several lines join calls with +, so the
// order of the calls is the order in which the tool must print them. The text may hold
// placeholders, which options() expands before it compares.
QByteArray warning(const QByteArray &text)
{
    return "passbake: warning: " + text + '\n';
}

// Empty when the build made none (a Windows target without the converter).
const QString kManPage = QStringLiteral(PASSBAKE_MAN_PAGE);

// Works on its own copy and replaces a placeholder wherever it stands, also inside an argument:
// "--depfile=@OUT2@" becomes "--depfile=" and the path of second.h. options() sends the expected
// standard error through the same function, so paths the tool echoes match those it was given.
QString expanded(QString text, const QString &outPath, const QString &out2Path)
{
    text.replace(QStringLiteral("@DIR@"), testsupport::sampleShadersDir());
    text.replace(QStringLiteral("@OUT2@"), out2Path);
    // "@OUT@" is no part of "@OUT2@", which has a 2 where the closing @ would be, so it does not
    // matter which of the two is replaced first.
    return text.replace(QStringLiteral("@OUT@"), outPath);
}

QStringList argumentsIn(QStringList arguments, const QString &outPath, const QString &out2Path)
{
    // The list was passed by value, so its elements can be changed in place without touching the
    // caller's. An empty argument stays empty, as the rows about empty values need.
    for (QString &argument : arguments)
        argument = expanded(argument, outPath, out2Path);
    return arguments;
}

// The option names on the lines of --help that list one, "  -h, --help  ...".
QSet<QString> optionsListedByHelp(const QByteArray &help)
{
    QSet<QString> names;
    for (const QString &line : QString::fromUtf8(help).split(QLatin1Char('\n'))) {
        // Two spaces and then a dash mark a line that lists an option. Prose and lines indented
        // deeper fail this test, so an option mentioned in a description is not taken for a listed
        // one.
        if (!line.startsWith(QLatin1String("  -")))
            continue;
        // A run of two or more white space characters parts the names from the description, while
        // single spaces stay inside the synopsis. Without trimmed() the indentation would itself
        // be such a run, and first() would be an empty piece.
        const QString synopsis = line.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}"))).first();
        for (QString word : synopsis.split(QLatin1Char(' '))) {
            // For "-h, --help" the words are "-h," and "--help", and the comma is taken off the
            // first. A word without a leading dash, such as the placeholder of a value, is passed
            // over.
            if (word.startsWith(QLatin1Char('-')))
                names.insert(word.remove(QLatin1Char(',')));
        }
    }
    return names;
}

// The option names in the tags of the man page's OPTIONS section: the line
// after each .TP, without its font changes (\fB, \fC, \fR, ...), where roff
// may write a hyphen as \-.
QSet<QString> optionsListedByManPage(const QByteArray &page)
{
    // After C++ escaping the pattern is a literal backslash, an f and one character of any kind,
    // which is a font change with a one-letter font name. It is static so that it is built once
    // and not on every call.
    static const QRegularExpression fontChange(QStringLiteral("\\\\f."));
    QSet<QString> names;
    // Two flags carry the state from line to line: whether the current section is OPTIONS, and
    // whether the line before was a .TP, which makes this line a tag.
    bool inOptions = false;
    bool tagLine = false;
    for (const QString &line : QString::fromUtf8(page).split(QLatin1Char('\n'))) {
        // Any section heading sets the flag anew, so the heading after OPTIONS ends it and tags of
        // later sections are left out.
        if (line.startsWith(QLatin1String(".SH ")))
            inOptions = line == QLatin1String(".SH OPTIONS");
        if (inOptions && tagLine) {
            QString tag = line;
            // Both calls change tag in place. The line "\fB\-h\fR, \fB\-\-help\fR" first becomes
            // "\-h, \-\-help" and then "-h, --help", which splits into words just as a synopsis of
            // --help does.
            tag.remove(fontChange).replace(QLatin1String("\\-"), QLatin1String("-"));
            for (QString word : tag.split(QLatin1Char(' '))) {
                if (word.startsWith(QLatin1Char('-')))
                    names.insert(word.remove(QLatin1Char(',')));
            }
        }
        // Set at the end of the loop body, so that the test above still sees the value for the
        // previous line. Moved before that test, it would take the .TP line itself for the tag.
        tagLine = line == QLatin1String(".TP");
    }
    return names;
}

// Reads the names from the option table of the program, so an option added there gets its row in
// documented() without a change here. Long and short spellings are separate entries.
QStringList knownOptionNames()
{
    QStringList names;
    for (const passbake::CommandLineOption &option : passbake::commandLineOptions()) {
        names.append(QLatin1String(option.name));
        // An option without a short name has a null pointer here. Without the test it would add an
        // empty name, which neither listing can contain, and documented() would fail on it.
        if (option.shortName)
            names.append(QLatin1String(option.shortName));
    }
    return names;
}

} // namespace

// Qt Test runs the function ending in _data first and then the test of the same name once per row.
// The two are tied by the column names and types alone, so a renamed column must also be renamed
// in its QFETCH. Apart from the man page checks, the tests judge the tool from outside, by its
// exit code, its two output streams and the files it leaves.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void standalone_data();
    void standalone();
    void documented_data();
    void documented();
    void documentedOptionsAreKnown_data();
    void documentedOptionsAreKnown();
};

// Arguments and standard error use @DIR@ for the sample tree and @OUT@ /
// @OUT2@ for two output paths in a fresh directory; writtenOutput names which
// of them gets the header, and notices how many retired-preset notices
// standard output holds.
void CommandLineTest::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<QString>("writtenOutput");
    QTest::addColumn<int>("notices");

    // The empty string tells options() that the output directory must stay empty after the run.
    const QString none;
    const QString out = QStringLiteral("@OUT@");
    const QString out2 = QStringLiteral("@OUT2@");

    QTest::newRow("no arguments") << QStringList{} << 1 << kUsage << none << 0;
    QTest::newRow("only shaders dir") << QStringList{"--shaders-dir", "@DIR@"} << 1 << kUsage << none << 0;
    QTest::newRow("only out") << QStringList{"--out", "@OUT@"} << 1 << kUsage << none << 0;
    // Nine notices are expected wherever a header is written and --quiet is not in force. With
    // --quiet in force, or when the run is refused or fails, the count is 0.
    QTest::newRow("both, shaders first")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 9;
    QTest::newRow("both, out first")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@"} << 0 << QByteArray() << out << 9;
    // An unknown option is skipped together with the argument after it, here "yes", so that the
    // pairs behind it stay aligned.
    QTest::newRow("unknown pair skipped")
        << QStringList{"--verbose", "yes", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--verbose'") << out << 9;
    // The arguments are taken as "stray" with "--out", "@OUT@" with "--shaders-dir", and "@DIR@"
    // alone at the end. Neither required option is set, hence the usage line.
    QTest::newRow("stray word swallows its neighbour")
        << QStringList{"stray", "--out", "@OUT@", "--shaders-dir", "@DIR@"} << 1 << kUsage << none << 0;
    QTest::newRow("option as last argument is never read")
        << QStringList{"--shaders-dir", "@DIR@", "--out"} << 1 << kUsage << none << 0;
    QTest::newRow("trailing option after both pairs")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@", "--out"} << 0
        << warning("ignoring option '--out' at the end, which has no value") << out << 9;
    // The list of files left behind must be second.h alone, which also shows that the first value
    // was dropped and not written as well.
    QTest::newRow("repeated option, last wins")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--out", "@OUT2@"} << 0 << QByteArray() << out2 << 9;
    // The first argument is an unknown option that takes the second as its neighbour, so neither
    // required value is set.
    QTest::newRow("equals form is no option")
        << QStringList{"--shaders-dir=@DIR@", "--out=@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("equals form beside a real pair")
        << QStringList{"--shaders-dir", "@DIR@", "--out=@OUT@", "x"} << 1 << kUsage << none << 0;
    QTest::newRow("capitals are no option")
        << QStringList{"--Shaders-Dir", "@DIR@", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("OUT in capitals")
        << QStringList{"--shaders-dir", "@DIR@", "--OUT", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("empty out") << QStringList{"--shaders-dir", "@DIR@", "--out", ""} << 1 << kUsage << none << 0;
    QTest::newRow("empty shaders dir") << QStringList{"--shaders-dir", "", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    // The last value wins even when it is empty. For a required option that counts as missing and
    // gives the usage line, unlike the options that may be left out, whose empty value gets a
    // message naming them.
    QTest::newRow("empty value after a good one")
        << QStringList{"--out", "@OUT@", "--shaders-dir", "@DIR@", "--out", ""} << 1 << kUsage << none << 0;
    // --quiet takes no value. If it took one, it would swallow "--shaders-dir" here and the run
    // would end with the usage line.
    QTest::newRow("quiet before the pairs")
        << QStringList{"--quiet", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0 << QByteArray() << out << 0;
    QTest::newRow("quiet as the last argument")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--quiet"} << 0 << QByteArray() << out << 0;
    QTest::newRow("quiet between the pairs")
        << QStringList{"--out", "@OUT@", "--quiet", "--shaders-dir", "@DIR@"} << 0 << QByteArray() << out << 0;
    // "--verbose" takes "--quiet" as its value, so the notices are still printed: 9 and not 0.
    QTest::newRow("quiet as a value is that value")
        << QStringList{"--verbose", "--quiet", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--verbose'") << out << 9;
    // As an unknown option it does take a neighbour: "--QUIET" with "--shaders-dir", then "@DIR@"
    // with "--out", then "@OUT@" alone. Nothing required is left.
    QTest::newRow("quiet in capitals is no option")
        << QStringList{"--QUIET", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("quiet keeps the usage line") << QStringList{"--quiet", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    // All four letters differ from "--help", which is too far for a suggestion, whereas "--Out"
    // with one changed letter gets one.
    QTest::newRow("help in capitals is no option")
        << QStringList{"--HELP", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--HELP'") << out << 9;
    // The suggestion leaves out the "1", because --help takes no value. For an option that takes
    // one, the suggestion shows the value after a space, as with "--depfile=@OUT2@".
    QTest::newRow("help with a value joined is no option")
        << QStringList{"--help=1", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--help=1' (did you mean '--help'?)") << out << 9;
    QTest::newRow("single-dash version is no option")
        << QStringList{"-version", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '-version' (did you mean '--version'?)") << out << 9;

    // Whatever is skipped is named on standard error, one line per skipped
    // option or word, in the order given; the run goes on as without it.
    QTest::newRow("misspelt option, with the option meant")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--spirv_dir", "/x"} << 0
        << warning("ignoring unknown option '--spirv_dir' (did you mean '--spirv-dir'?)") << out << 9;
    QTest::newRow("option in another case, with the option meant")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--Out", "@OUT2@"} << 0
        << warning("ignoring unknown option '--Out' (did you mean '--out'?)") << out << 9;
    // The nearest name is "--depfile", reached by changing o, u and t, which makes three edits.
    // "--out" is four deletions away. The row marks the distance at which suggestions stop.
    QTest::newRow("three edits from every option, nothing meant")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--outfile", "@OUT2@"} << 0
        << warning("ignoring unknown option '--outfile'") << out << 9;
    QTest::newRow("value joined by an equals sign, with the option and its value apart")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile=@OUT2@"} << 0
        << warning("ignoring unknown option '--depfile=@OUT2@' (did you mean '--depfile @OUT2@'?)") << out << 9;
    // The part before the equals sign is what gets matched, and the part after it is carried over
    // unchanged. The "x" is the neighbour that the unknown option swallows.
    QTest::newRow("misspelt option with a value joined")
        << QStringList{"--graph_dir=@OUT2@", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--graph_dir=@OUT2@' (did you mean '--graph-dir @OUT2@'?)") << out << 9;
    QTest::newRow("equals sign with nothing after it")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile="} << 0
        << warning("ignoring unknown option '--depfile=' (did you mean '--depfile'?)") << out << 9;
    QTest::newRow("quiet with a value joined")
        << QStringList{"--quiet=yes", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '--quiet=yes' (did you mean '--quiet'?)") << out << 9;
    QTest::newRow("trailing option without a value")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile"} << 0
        << warning("ignoring option '--depfile' at the end, which has no value") << out << 9;
    QTest::newRow("stray word at the end")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "stray"} << 0
        << warning("ignoring argument 'stray', which is no option") << out << 9;
    QTest::newRow("stray word and the argument after it")
        << QStringList{"stray", "word", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring argument 'stray', which is no option, and 'word' after it") << out << 9;
    // Three skipped pairs give three warnings. "-H" is one letter away from "-h" and still gets no
    // suggestion, while "-h=1" names the short option exactly before its equals sign.
    QTest::newRow("a short name is meant only when written before an equals sign")
        << QStringList{"-H", "x", "--", "x", "-h=1", "x", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring unknown option '-H'") + warning("ignoring unknown option '--'")
               + warning("ignoring unknown option '-h=1' (did you mean '-h'?)")
        << out << 9;
    // A dash with nothing after it is reported with the wording for words, not with the one for
    // unknown options.
    QTest::newRow("a lone dash is a word")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "-"} << 0
        << warning("ignoring argument '-', which is no option") << out << 9;
    QTest::newRow("one line per skipped argument, in order")
        << QStringList{"--verbose", "1", "--shaders-dir", "@DIR@", "stray", "x", "--out", "@OUT@", "--spirv-dir"}
        << 0
        << warning("ignoring unknown option '--verbose'") + warning("ignoring argument 'stray', which is no option, "
                                                                    "and 'x' after it")
               + warning("ignoring option '--spirv-dir' at the end, which has no value")
        << out << 9;
    // The gcc form leaves the text of a warning as it is. It does change an error, which gains
    // "error: " after the program name, as the row with the empty value in gcc form shows.
    QTest::newRow("warnings in the gcc form")
        << QStringList{"--diagnostics", "gcc", "--shaders-dir", "@DIR@", "--out", "@OUT@", "--spirv_dir", "/x"} << 0
        << warning("ignoring unknown option '--spirv_dir' (did you mean '--spirv-dir'?)") << out << 9;
    // --quiet takes away the notices on standard output but not the warnings on standard error.
    QTest::newRow("warnings with --quiet")
        << QStringList{"--quiet", "--shaders-dir", "@DIR@", "--out", "@OUT@", "stray"} << 0
        << warning("ignoring argument 'stray', which is no option") << out << 0;
    // second.h is not created before the run, so its path serves as a shaders directory that does
    // not exist. The warning must come before the error line.
    QTest::newRow("warnings before a failure")
        << QStringList{"--shaders-dir", "@OUT2@", "--out", "@OUT@", "--spirv_dir", "/x"} << 1
        << warning("ignoring unknown option '--spirv_dir' (did you mean '--spirv-dir'?)")
               + "passbake: shaders directory '@OUT2@' does not exist\n"
        << none << 0;
    // The argument is an a, a line break, a b, a backslash and an n. It is printed as a\nb\\n: the
    // line break turns into \n and the backslash is doubled, so the two cannot be mistaken for
    // each other and the warning stays on one line.
    QTest::newRow("control characters in a skipped argument are escaped")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "a\nb\\n"} << 0
        << warning("ignoring argument 'a\\nb\\\\n', which is no option") << out << 9;
    // A command line that is refused gets its one line, and no warning.
    QTest::newRow("usage line without warnings")
        << QStringList{"--spirv_dir", "/x", "--out", "@OUT@"} << 1 << kUsage << none << 0;
    QTest::newRow("refused format without warnings")
        << QStringList{"--spirv_dir", "/x", "--shaders-dir", "@DIR@", "--out", "@OUT@", "--diagnostics", "msvc"} << 1
        << QByteArray("passbake: unknown --diagnostics format 'msvc': it is plain or gcc\n") << none << 0;

    // In a value's place, the names that stand alone are values too.
    QTest::newRow("--help as a value is that value")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile-target", "--help"} << 0 << QByteArray()
        << out << 9;
    QTest::newRow("--version as a value is that value")
        << QStringList{"--depfile-target", "--version", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << QByteArray() << out << 9;
    QTest::newRow("-h after a stray word is its neighbour")
        << QStringList{"stray", "-h", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << 0
        << warning("ignoring argument 'stray', which is no option, and '-h' after it") << out << 9;
    // "-h" stands in the place of a value, so it becomes the output path and no help is printed.
    // The run then fails for want of --shaders-dir.
    QTest::newRow("-h as the value of --out, --shaders-dir missing")
        << QStringList{"--out", "-h"} << 1 << kUsage << none << 0;

    // An empty value of an option that may be left out, as an unset variable
    // gives, is refused, naming the option.
    for (const char *option : {"--graph-dir", "--depfile", "--depfile-target", "--spirv-dir"}) {
        // addRow formats the name, which gives each option a row of its own. The QByteArray around
        // option is needed below because two plain character pointers cannot be added.
        QTest::addRow("empty %s", option)
            << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", option, ""} << 1
            << "passbake: the value of " + QByteArray(option) + " is empty\n" << none << 0;
    }
    QTest::newRow("empty value after a good one of an option that may be left out")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile-target", "t", "--depfile-target", ""}
        << 1 << QByteArray("passbake: the value of --depfile-target is empty\n") << none << 0;
    // The counterpart of the row before: an empty value that a later one replaces does no harm, so
    // it is the final value that is judged.
    QTest::newRow("empty value before a good one of an option that may be left out")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--depfile-target", "", "--depfile-target", "t"}
        << 0 << QByteArray() << out << 9;
    // --diagnostics comes after the empty value and still shapes the message, so the whole command
    // line has to be read before the error is printed.
    QTest::newRow("empty value, gcc form")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--spirv-dir", "", "--diagnostics", "gcc"} << 1
        << QByteArray("passbake: error: the value of --spirv-dir is empty\n") << none << 0;
    QTest::newRow("empty value, with a required one missing: the usage line")
        << QStringList{"--shaders-dir", "@DIR@", "--spirv-dir", ""} << 1 << kUsage << none << 0;
}

// Runs the tool once for the row in a directory of its own, then compares exit code, both streams
// and the files left there. A written header must equal the golden one byte for byte, whichever
// path it went to.
void CommandLineTest::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardError);
    QFETCH(QString, writtenOutput);
    QFETCH(int, notices);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("first.h"));
    const QString out2Path = outDir.filePath(QStringLiteral("second.h"));

    const testsupport::RunResult result = runPassbake(argumentsIn(arguments, outPath, out2Path));
    // A run that did not finish has no meaningful exit code or output, so this is checked before
    // them.
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.standardError, expanded(QString::fromUtf8(standardError), outPath, out2Path).toUtf8());
    QCOMPARE(result.standardOutput, testsupport::retiredNotices(notices));

    // Hidden files are listed too, so a temporary file left under a dotted name would make the
    // comparison fail.
    const QStringList leftInDir = QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden);
    if (writtenOutput.isEmpty()) {
        QCOMPARE(leftInDir, QStringList());
        return;
    }
    const QString expectedName = writtenOutput == QLatin1String("@OUT@") ? QStringLiteral("first.h")
                                                                         : QStringLiteral("second.h");
    QCOMPARE(leftInDir, QStringList{expectedName});
    const QByteArray golden = testsupport::goldenHeader();
    // Were the golden header missing or empty, an empty output would compare equal to it and the
    // row would pass for nothing.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(readFile(outDir.filePath(expectedName)), golden);
}

// --help, -h and --version print to standard output and succeed wherever a
// pair could begin, whatever else the command line holds, and nothing is
// written. standardOutput names the golden text expected.
void CommandLineTest::standalone_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("standardOutput");

    const QString help = QStringLiteral("help");
    const QString version = QStringLiteral("version");
    QTest::newRow("--help alone") << QStringList{"--help"} << help;
    QTest::newRow("-h alone") << QStringList{"-h"} << help;
    QTest::newRow("--version alone") << QStringList{"--version"} << version;
    QTest::newRow("--help after both pairs")
        << QStringList{"--shaders-dir", "@DIR@", "--out", "@OUT@", "--help"} << help;
    // "stray" and "x" form a pair, so "-h" stands where the next pair begins. With "stray" alone
    // before it, "-h" would be the neighbour and would be skipped.
    QTest::newRow("-h after a stray word and its neighbour") << QStringList{"stray", "x", "-h"} << help;
    QTest::newRow("--help after a misspelt option and its value")
        << QStringList{"--spirv_dir", "/x", "--help", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << help;
    QTest::newRow("--version before both pairs")
        << QStringList{"--version", "--shaders-dir", "@DIR@", "--out", "@OUT@"} << version;
    QTest::newRow("--version with a missing shaders dir")
        << QStringList{"--shaders-dir", "@OUT2@", "--out", "@OUT@", "--version"} << version;
    QTest::newRow("--help with an unknown diagnostics format")
        << QStringList{"--diagnostics", "msvc", "--help"} << help;
    // With both present, the first one in the order given decides, and the other prints nothing.
    QTest::newRow("--version first decides") << QStringList{"--version", "--help"} << version;
    QTest::newRow("-h first decides") << QStringList{"-h", "--version"} << help;
}

// Expects exit code 0 and an empty standard error even in rows with stray words, a missing
// directory or a bad format, so no warning or error may be printed when help or the version is
// asked for.
void CommandLineTest::standalone()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, standardOutput);

    QTemporaryDir outDir;
    QVERIFY(outDir.isValid());
    const QString outPath = outDir.filePath(QStringLiteral("first.h"));
    const QString out2Path = outDir.filePath(QStringLiteral("second.h"));
    // PASSBAKE_VERSION has to be a string literal, since it is joined with its neighbours at
    // compile time. The version line is built here and the help text comes from a file.
    const QByteArray expected = standardOutput == QLatin1String("version")
        ? QByteArray("passbake " PASSBAKE_VERSION "\n")
        : readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/help.txt"));
    QVERIFY(!expected.isEmpty());

    const testsupport::RunResult result = runPassbake(argumentsIn(arguments, outPath, out2Path));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.standardOutput, expected);
    // Stricter than the check in options(): directories count as well, so nothing of any kind may
    // have been made.
    QCOMPARE(QDir(outDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// One row per spelling of every option the tool knows.
void CommandLineTest::documented_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : knownOptionNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Goes from the option table to the two listings. The check of --help comes first, so a build
// without a man page still has that half tested before the row is skipped.
void CommandLineTest::documented()
{
    QFETCH(QString, name);

    const testsupport::RunResult help = runPassbake({QStringLiteral("--help")});
    QVERIFY(help.finished);
    QVERIFY2(optionsListedByHelp(help.standardOutput).contains(name), "not listed by --help");
    if (kManPage.isEmpty())
        QSKIP("the build made no man page");
    const QByteArray page = readFile(kManPage);
    QVERIFY(!page.isEmpty());
    QVERIFY2(optionsListedByManPage(page).contains(name), "not listed in the man page's OPTIONS");
}

// A listed option the tool does not know is a stale or misspelt one.
void CommandLineTest::documentedOptionsAreKnown_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("--help") << QStringLiteral("help");
    QTest::newRow("man page") << QStringLiteral("man page");
}

// Goes the other way, from a listing to the option table. With documented() it makes the sets of
// names equal in both directions.
void CommandLineTest::documentedOptionsAreKnown()
{
    QFETCH(QString, source);

    QSet<QString> listed;
    if (source == QLatin1String("help")) {
        const testsupport::RunResult help = runPassbake({QStringLiteral("--help")});
        QVERIFY(help.finished);
        listed = optionsListedByHelp(help.standardOutput);
    } else {
        if (kManPage.isEmpty())
            QSKIP("the build made no man page");
        listed = optionsListedByManPage(readFile(kManPage));
    }
    // An empty set would pass the loop below without a single comparison. This also catches a man
    // page that could not be read or whose OPTIONS section was not found.
    QVERIFY(!listed.isEmpty());
    const QStringList known = knownOptionNames();
    for (const QString &name : listed)
        QVERIFY2(known.contains(name), qPrintable(name + QStringLiteral(" is not an option of the tool")));
}

// Creates a core application object without any GUI, so the tests run on a machine without a
// display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
