// End-to-end: failures in the form compilers print, "file:line:column:
// error: text" with notes after it, for every failing preset of a run, and
// the same failures read back by a real client, Vim's quickfix list. Each row
// breaks a copy of the sample tree and lists the entries the run must report.
#include "Diagnostic.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::readFile;
using testsupport::runPassbake;
using testsupport::writeFile;

namespace {

// One reported line: an error or a note, at a file, line and column. An empty
// file is the tool itself; line 0 is the whole file.
struct Entry {
    QString file;
    int line = 0;
    // Counted from 1 in bytes of the source, not in characters, and printed only when line is
    // above 0.
    int column = 0;
    // The letter Vim's %t picks out of the message: 'e' from "error", 'n' from "note".
    // expectedQuickfix() compares it as it stands.
    char type = 'e';
    // May hold @SHADERS@ where the message quotes a path; expanded() fills it in.
    QString text;
};
using Entries = QList<Entry>;

// One edit to the copied tree, made by applyChange(). The bytes are written as given, so a row can
// plant invalid UTF-8, lone CRs or a NUL; Remove leaves them unused.
struct Change {
    QString path; // under the shaders directory
    enum Kind { Append, Replace, Remove } kind = Append;
    QByteArray bytes;
};
using Changes = QList<Change>;

// The rows are built before the test has its temporary directory, so paths hold the placeholder
// @SHADERS@ until expanded() puts the real one in. The slash at the end lets a row append a bare
// file name.
const QString kComponents = QStringLiteral("@SHADERS@/vulkan/components/");

// The lines in the gcc form, as the tool must print them.
QByteArray compilerLines(const Entries &entries)
{
    QByteArray lines;
    for (const Entry &entry : entries) {
        const QByteArray kind = entry.type == 'e' ? "error" : "note";
        QByteArray place = entry.file.isEmpty() ? QByteArray("passbake") : entry.file.toUtf8();
        // Without a line the column goes too: the row with a missing source expects "PATH: error:
        // TEXT", not "PATH:0:0: error: TEXT".
        if (entry.line > 0)
            place += ':' + QByteArray::number(entry.line) + ':' + QByteArray::number(entry.column);
        lines += place + ": " + kind + ": " + entry.text.toUtf8() + '\n';
    }
    return lines;
}

// Takes the entries by value and edits that copy. The placeholder is replaced in the text as well
// as in the file, since many messages quote the path of the source they complain about.
Entries expanded(Entries entries, const QString &shaders)
{
    for (Entry &entry : entries) {
        entry.file.replace(QStringLiteral("@SHADERS@"), shaders);
        entry.text.replace(QStringLiteral("@SHADERS@"), shaders);
    }
    return entries;
}

bool applyChange(const QString &shaders, const Change &change)
{
    const QString path = QDir(shaders).filePath(change.path);
    switch (change.kind) {
    case Change::Append:
        // The bytes join the old content with nothing between them, so the sample file has to end
        // in a line break for them to start a new line. Rows that append also count on the
        // sample's length: a first appended line expected at 44 means the sample has 43 lines.
        return writeFile(path, readFile(path) + change.bytes);
    case Change::Replace:
        return writeFile(path, change.bytes);
    case Change::Remove:
        // False when the file is not there, so a row with a mistyped path fails while the tree is
        // set up and not later in a puzzling comparison.
        return QFile::remove(path);
    }
    return false;
}

// Vim's quickfix list after :cfile on the messages, one "file|line|column|type|valid|text" line per entry.
QStringList quickfixEntries(const QString &vim, const QString &workDir, const QString &messages)
{
    const QString listed = QDir(workDir).filePath(QStringLiteral("quickfix.txt"));
    // The errorformat patterns are tried from left to right: an error with a position, a note with
    // a position, then an error with a file alone. In "%trror", %t takes the single letter 'e' and
    // "rror" must follow literally; "%tote" does the same for 'n'. A line that fits none of them
    // still enters the list, but with valid 0.
    const QStringList commands = {
        QStringLiteral("let &errorformat = '%f:%l:%c: %trror: %m,%f:%l:%c: %tote: %m,%f: %trror: %m'"),
        QStringLiteral("cfile ") + messages,
        QStringLiteral("call writefile(map(getqflist(), {_, e -> printf('%s|%d|%d|%s|%d|%s', "
                       "fnamemodify(bufname(e.bufnr), ':p'), e.lnum, e.col, e.type, e.valid, e.text)}), '")
            + listed + QStringLiteral("')"),
        QStringLiteral("qall!"),
    };
    // Silent Ex mode needs no terminal. The two NONE arguments keep the user's vimrc and viminfo
    // out of the result, and -N turns off the Vi compatibility that -u NONE would otherwise bring.
    QStringList arguments = {QStringLiteral("-es"), QStringLiteral("-u"), QStringLiteral("NONE"),
                             QStringLiteral("-i"), QStringLiteral("NONE"), QStringLiteral("-N")};
    for (const QString &command : commands)
        arguments << QStringLiteral("-c") << command;
    QProcess process;
    // Vim completes a relative name such as "passbake" against this directory, which is where
    // expectedQuickfix() puts it.
    process.setWorkingDirectory(workDir);
    process.start(vim, arguments);
    // Also false when Vim could not be started. The line returned here equals no expected entry,
    // so the caller's comparison fails and shows it.
    if (!process.waitForFinished(60000))
        return {QStringLiteral("vim did not finish")};
    // writefile() ends each line with a line feed; skipping empty parts drops the empty string
    // that the last one would leave.
    return QString::fromUtf8(readFile(listed)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList expectedQuickfix(const Entries &entries, const QString &workDir)
{
    QStringList lines;
    for (const Entry &entry : entries) {
        const QString file = entry.file.isEmpty() ? QDir(workDir).filePath(QStringLiteral("passbake")) : entry.file;
        // The fixed 1 is Vim's valid flag, so an entry that errorformat did not recognise cannot
        // match. The text is filled in last, so a "%1" inside it is not taken for a placeholder.
        // An entry for a whole file expects 0 for both line and column.
        lines.append(QStringLiteral("%1|%2|%3|%4|1|%5")
                         .arg(file)
                         .arg(entry.line)
                         .arg(entry.column)
                         .arg(QLatin1Char(entry.type))
                         .arg(entry.text));
    }
    return lines;
}

// This and note() fill Entry by position, so a change to the order of its fields has to be made
// here too.
Entry error(const QString &file, int line, int column, const QString &text)
{
    return Entry{file, line, column, 'e', text};
}

Entry note(const QString &file, int line, int column, const QString &text)
{
    return Entry{file, line, column, 'n', text};
}

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace that
// holds Change.
Q_DECLARE_METATYPE(Change)

class DiagnosticsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs the slots in this order and calls a _data slot first to collect the rows for the
    // test of the same name. The column names given there must match the QFETCH names.
    void controlCharactersEscaped_data();
    void controlCharactersEscaped();
    void formatOption_data();
    void formatOption();
    void failures_data();
    void failures();
};

// Both forms, and a warning, keep a failure on one line whatever its path
// holds, and the line reads one way: a backslash is an escape of its own, and
// a "%1" in a path is the path's.
void DiagnosticsTest::controlCharactersEscaped_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("gcc");

    // Spaces and a printable letter beyond ASCII pass through unchanged: only control characters
    // and backslashes are rewritten.
    QTest::newRow("none") << "a b/\u00fc.slang" << "passbake: cannot read a b/\u00fc.slang"
                          << "a b/\u00fc.slang:3:4: error: cannot read a b/\u00fc.slang";
    QTest::newRow("line feed, tab, carriage return")
        << "a\nb\tc\rd" << "passbake: cannot read a\\nb\\tc\\rd" << "a\\nb\\tc\\rd:3:4: error: cannot read a\\nb\\tc\\rd";
    // Covers both ends of the control ranges: U+0001 and U+001B below the space, U+007F, and
    // U+0085 above ASCII. Each becomes \x with two lower-case digits.
    QTest::newRow("other control characters in hexadecimal")
        << QString::fromUtf16(u"\u0001\u001b\u007f\u0085") << "passbake: cannot read \\x01\\x1b\\x7f\\x85"
        << "\\x01\\x1b\\x7f\\x85:3:4: error: cannot read \\x01\\x1b\\x7f\\x85";
    // The path is C:\a\nb and comes out as C:\\a\\nb. Were the backslash not doubled, the "\n" in
    // it would read like an escaped line feed.
    QTest::newRow("a backslash, alone and before an n")
        << "C:\\a\\nb" << "passbake: cannot read C:\\\\a\\\\nb" << "C:\\\\a\\\\nb:3:4: error: cannot read C:\\\\a\\\\nb";
    // One backslash and one line feed give three backslashes and an n: the first two stand for the
    // backslash, the rest for the line feed.
    QTest::newRow("a backslash before a line feed")
        << "a\\\nb" << "passbake: cannot read a\\\\\\nb" << "a\\\\\\nb:3:4: error: cannot read a\\\\\\nb";
    QTest::newRow("percent signs with digits")
        << "sh%2Fade/%1%3.slang" << "passbake: cannot read sh%2Fade/%1%3.slang"
        << "sh%2Fade/%1%3.slang:3:4: error: cannot read sh%2Fade/%1%3.slang";
}

void DiagnosticsTest::controlCharactersEscaped()
{
    QFETCH(QString, file);
    QFETCH(QString, plain);
    QFETCH(QString, gcc);
    // The path goes into both the text and the place, so the gcc form has to escape it twice. The
    // position 3:4 shows up in that form alone.
    const passbake::Diagnostic failure = passbake::diagnostic(QStringLiteral("cannot read ") + file, file, {3, 4});
    QCOMPARE(passbake::plainForm(failure), plain);
    // A diagnostic without notes yields a list of exactly one line.
    QCOMPARE(passbake::compilerForm(failure), QStringList{gcc});
    // replace() edits in place, so it works on a copy of the const plain. The expected warning
    // differs from the plain form by its prefix only.
    QCOMPARE(passbake::warningForm(failure.text), QString(plain).replace(QStringLiteral("passbake: "),
                                                                        QStringLiteral("passbake: warning: ")));
}

void DiagnosticsTest::formatOption_data()
{
    QTest::addColumn<QStringList>("option");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError");

    QTest::newRow("absent, the plain form") << QStringList() << 0 << QByteArray();
    QTest::newRow("plain") << QStringList{QStringLiteral("--diagnostics"), QStringLiteral("plain")} << 0 << QByteArray();
    QTest::newRow("gcc, nothing to report")
        << QStringList{QStringLiteral("--diagnostics"), QStringLiteral("gcc")} << 0 << QByteArray();
    QTest::newRow("an unknown format")
        << QStringList{QStringLiteral("--diagnostics"), QStringLiteral("msvc")} << 1
        << QByteArray("passbake: unknown --diagnostics format 'msvc': it is plain or gcc\n");
    QTest::newRow("an empty format")
        << QStringList{QStringLiteral("--diagnostics"), QString()} << 1
        << QByteArray("passbake: unknown --diagnostics format '': it is plain or gcc\n");
    QTest::newRow("a format in capitals")
        << QStringList{QStringLiteral("--diagnostics"), QStringLiteral("GCC")} << 1
        << QByteArray("passbake: unknown --diagnostics format 'GCC': it is plain or gcc\n");
}

void DiagnosticsTest::formatOption()
{
    QFETCH(QStringList, option);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("RenderGraphManifest.h"));
    const testsupport::RunResult result = runPassbake(
        QStringList{QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"), out}
        + option);
    QVERIFY(result.finished);
    // Compared before the exit code, because QCOMPARE leaves the test at the first mismatch and
    // the message tells more than a bare number.
    QCOMPARE(result.standardError, standardError);
    QCOMPARE(result.exitCode, status);
    // A rejected format must leave no header behind, and the next check wants no notices either.
    QCOMPARE(QFile::exists(out), status == 0);
    QCOMPARE(result.standardOutput, status == 0 ? testsupport::retiredNotices(9) : QByteArray());
}

void DiagnosticsTest::failures_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<Entries>("entries"); // what the gcc form reports, in order
    QTest::addColumn<int>("firstNotice"); // the run's retired notices from this one on: failed presets have none

    const QString scalefx = kComponents + QStringLiteral("scalefx-pass1.slang");
    const QString rewind = kComponents + QStringLiteral("rewind.slang");
    const QString rewindNoise = kComponents + QStringLiteral("rewind-noise.slang");
    const QString crtScreen = kComponents + QStringLiteral("crt-screen.slang");
    const QString rewindGlslp = QStringLiteral("@SHADERS@/rewind.glslp");
    // Listed in the order in which their failures are expected; the loop below builds the entries
    // from it.
    const char *const crtPresets[] = {"crt-pvm", "crt-bvm", "crt-arcade", "crt-pc", "crt-bw", "crt-consumer"};

    const QString unknownAlias = QStringLiteral(
        "preset 'no-pixels' pass 2 ('scalefx-pass1') declares //! input scalefx_metrik but no earlier pass carries "
        "that alias (@SHADERS@/vulkan/components/scalefx-pass1.slang)");
    // "//! input " takes ten columns, so the name starts at column 11.
    QTest::newRow("an input no earlier pass carries, at its name")
        << Changes{{QStringLiteral("vulkan/components/scalefx-pass1.slang"), Change::Append, "//! input scalefx_metrik\n"}}
        << Entries{error(scalefx, 44, 11, unknownAlias),
                   note(scalefx, 44, 11, QStringLiteral("the earlier passes carry: scalefx_metric, scalefx_source"))}
        << 0;

    // The extra spaces count: two, "//!", two, "param" and two make 14 columns, so the id starts
    // at 15.
    const QString noMetadata = QStringLiteral("rewind pass 1 declares parameter 'noiseAmout' without metadata");
    QTest::newRow("a parameter without metadata, at its id, with the id meant")
        << Changes{{QStringLiteral("vulkan/components/rewind-noise.slang"), Change::Append, "  //!  param  noiseAmout\n"}}
        << Entries{error(rewindNoise, 43, 15, noMetadata),
                   note(rewindNoise, 43, 15, QStringLiteral("did you mean 'noiseAmount'?"))}
        << 0;
    QTest::newRow("a parameter without metadata and nothing near it")
        << Changes{{QStringLiteral("vulkan/components/rewind-noise.slang"), Change::Append, "//! param zzz\n"}}
        << Entries{error(rewindNoise, 43, 11, QStringLiteral("rewind pass 1 declares parameter 'zzz' without metadata"))}
        << 0;

    const QString beyond = QStringLiteral("preset 'rewind' pass 0: code reads pc.params[7] but its own //! param "
                                          "directives only declare 2 slot(s) (@SHADERS@/vulkan/components/rewind.slang)");
    // Slot 9 is read first, at column 11, yet the report names slot 7. Of the two reads of slot 7
    // it points at the earlier, at column 35, which the spaces round the dot must not hide.
    QTest::newRow("a slot read beyond the parameters, at its first read")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append,
                    "float a = pc.params[9]; float b = pc . params[7];\nfloat c = pc.params[7];\n"}}
        << Entries{error(rewind, 42, 35, beyond)} << 0;
    // The é takes two bytes: 6 for "float ", 2 for the letter and 3 for " = " put the read at
    // column 12; counting characters would give 11.
    QTest::newRow("columns count UTF-8 bytes")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append,
                    "float \xc3\xa9 = pc.params[7]; // \xe2\x82\xac\n"}}
        << Entries{error(rewind, 42, 12, beyond)} << 0;
    // Six bytes, two invalid ones, three for the written U+FFFD and three for " = " make 14, so
    // the read is at 15. Counting each invalid byte as the three bytes of its replacement
    // character would give 19.
    QTest::newRow("columns count an invalid byte as one, a written U+FFFD as three")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append,
                    "float \xff\xfe\xef\xbf\xbd = pc.params[7];\n"}}
        << Entries{error(rewind, 42, 15, beyond)} << 0;
    // The comment's seven characters still count towards the column, though they are no code: 10 +
    // 7 + 1 puts the read at 19.
    QTest::newRow("a read after a block comment on its line")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append,
                    "float x = /* c */ pc.params[7];\n"}}
        << Entries{error(rewind, 42, 19, beyond)} << 0;
    QTest::newRow("lines counted with CR, CRLF and LF line ends")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append,
                    "// one\r// two\r\n\nfloat c = pc.params[7];\n"}}
        << Entries{error(rewind, 45, 11, beyond)} << 0;

    // Both lists are expected in sorted order, whatever order the .glslp file uses.
    const QString drift = QStringLiteral("preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                                         "does not match its .glslp parameters= list {bogus;lineNoise;noiseAmount;smear;wiggle}");
    QTest::newRow("drift, at the parameters line, with each side's ids")
        << Changes{{QStringLiteral("rewind.glslp"), Change::Replace,
                    "# rewind\n\nparameters = \"wiggle;smear;noiseAmount;lineNoise;bogus\"\n"}}
        << Entries{error(rewindGlslp, 3, 1, drift), note(rewindGlslp, 3, 1, QStringLiteral("only in the passes: tapeSpeed")),
                   note(rewindGlslp, 3, 1, QStringLiteral("only in the .glslp file: bogus"))}
        << 0;
    QTest::newRow("drift without a parameters line, at line 1")
        << Changes{{QStringLiteral("rewind.glslp"), Change::Replace, "# emptied\n"}}
        << Entries{error(rewindGlslp, 1, 1,
                         QStringLiteral("preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                                        "does not match its .glslp parameters= list {}")),
                   note(rewindGlslp, 1, 1, QStringLiteral("only in the passes: lineNoise, noiseAmount, smear, tapeSpeed, wiggle"))}
        << 0;

    QTest::newRow("a line that starts as a directive but is none, at its //!")
        << Changes{{QStringLiteral("vulkan/components/scalefx-pass1.slang"), Change::Append,
                    "  //! input scalefx_metric // metric texture\n"}}
        << Entries{error(scalefx, 44, 3,
                         QStringLiteral("preset 'no-pixels' pass 2 ('scalefx-pass1') cannot read line 44 of its source "
                                        "@SHADERS@/vulkan/components/scalefx-pass1.slang: it starts as a //! input "
                                        "directive but is not '//! input NAME'")),
                   note(scalefx, 44, 3,
                        QStringLiteral("a directive is the whole line: '//! input', a name of letters, digits and "
                                       "'_', and nothing after it"))}
        << 0;
    // The length 13 is spelled out because a QByteArray made from the literal alone would stop at
    // the NUL.
    QTest::newRow("a NUL byte, at the first one")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Replace, QByteArray("float x;\n//\x00\n", 13)}}
        << Entries{error(rewind, 2, 3,
                         QStringLiteral("preset 'rewind' pass 0 ('rewind') cannot read its source "
                                        "@SHADERS@/vulkan/components/rewind.slang: line 2 holds a NUL byte, so the "
                                        "file is no text"))}
        << 0;
    QTest::newRow("a hexadecimal slot index, at its read")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append, "float x = pc.params[0x7];\n"}}
        << Entries{error(rewind, 42, 11, beyond)} << 0;
    // 4294967303 is 2^32 + 7. Cut down to 32 bits it would read as slot 7, so the message must
    // carry the number as written.
    QTest::newRow("a slot index that fits no int, at its read")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Append, "float x = pc.params[4294967303];\n"}}
        << Entries{error(rewind, 42, 11, QString(beyond).replace(QStringLiteral("[7]"), QStringLiteral("[4294967303]")))}
        << 0;
    const QByteArray parametersLine = "parameters = \"wiggle;smear;noiseAmount;lineNoise;tapeSpeed\"\n";
    QTest::newRow("a tuned value that is no number, at the value")
        << Changes{{QStringLiteral("rewind.glslp"), Change::Replace, parametersLine + "wiggle = \"4,5\"\n"}}
        << Entries{error(rewindGlslp, 2, 10,
                         QStringLiteral("preset 'rewind' sets wiggle to \"4,5\" in its .glslp source "
                                        "@SHADERS@/rewind.glslp: the value is no finite number in double quotes"))}
        << 0;
    QTest::newRow("a tuned value outside its range, at the value")
        << Changes{{QStringLiteral("rewind.glslp"), Change::Replace,
                    parametersLine + "smear = \"0.5\"\n smear=\"1.5\" # too much\n"}}
        << Entries{error(rewindGlslp, 3, 8,
                         QStringLiteral("preset 'rewind' sets smear to \"1.5\" in its .glslp source "
                                        "@SHADERS@/rewind.glslp: the value lies outside its range 0 to 1"))}
        << 0;

    QTest::newRow("a missing source, at the file")
        << Changes{{QStringLiteral("vulkan/components/rewind.slang"), Change::Remove, {}}}
        << Entries{error(rewind, 0, 0, QStringLiteral("preset 'rewind' pass 0 ('rewind') has no shaders/vulkan/components source"))}
        << 0;

    // A broken component shared by several presets breaks each of them.
    Entries tooManyInputs;
    Entries tooManyParams;
    for (const char *preset : crtPresets) {
        // The component stands one pass later in crt-consumer. The QByteArray makes this a
        // comparison of text; two bare pointers would compare addresses.
        const int pass = QByteArray(preset) == "crt-consumer" ? 17 : 16;
        tooManyInputs.append(error(crtScreen, 76, 1,
                                   QStringLiteral("preset '%1' pass %2 ('crt-screen') exceeds MaxSampledInputsPerPass")
                                       .arg(QLatin1String(preset))
                                       .arg(pass)));
        tooManyParams.append(error(crtScreen, 13, 1,
                                   QStringLiteral("preset '%1' pass %2 ('crt-screen') exceeds MaxParamFloatsPerPass")
                                       .arg(QLatin1String(preset))
                                       .arg(pass)));
    }
    QTest::newRow("too many inputs, at the input that went over the limit, in each preset")
        << Changes{{QStringLiteral("vulkan/components/crt-screen.slang"), Change::Append,
                    "//! input CRT_DRIVE\n//! input CRT_OPTICAL\n//! input CRT_ENVELOPE\n//! input CRT_BEAM\n"}}
        << tooManyInputs << 6;
    // Slots go to the ids in ascending order: the sixteenth is vignette_strength.
    QTest::newRow("too many parameters, at the one given the slot over the limit, in each preset")
        << Changes{{QStringLiteral("vulkan/components/crt-screen.slang"), Change::Append,
                    "//! param beam_min\n//! param beam_max\n//! param rgb_beam\n//! param raster_lines\n"
                    "//! param raster_offset\n//! param raster_interlace\n//! param conv_rx\n//! param conv_ry\n"
                    "//! param conv_bx\n"}}
        << tooManyParams << 6;

    // The changes name the rewind source first, but the no-pixels failure is expected first: the
    // order follows the presets, not the edits. The run also has to go on after its first failing
    // preset.
    QTest::newRow("every failing preset, in catalogue order")
        << Changes{{QStringLiteral("vulkan/components/rewind-noise.slang"), Change::Append, "//! param zzz\n"},
                   {QStringLiteral("vulkan/components/scalefx-pass1.slang"), Change::Append, "//! input scalefx_metrik\n"}}
        << Entries{error(scalefx, 44, 11, unknownAlias),
                   note(scalefx, 44, 11, QStringLiteral("the earlier passes carry: scalefx_metric, scalefx_source")),
                   error(rewindNoise, 43, 11, QStringLiteral("rewind pass 1 declares parameter 'zzz' without metadata"))}
        << 0;
}

void DiagnosticsTest::failures()
{
    QFETCH(Changes, changes);
    QFETCH(Entries, entries);
    QFETCH(int, firstNotice);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // Resolves symbolic links once, so that paths from the tool, from Vim and from the expected
    // entries are compared in one spelling.
    const QString workDir = QFileInfo(work.path()).canonicalFilePath();
    const QString shaders = QDir(workDir).filePath(QStringLiteral("shaders"));
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), shaders));
    for (const Change &change : changes)
        QVERIFY2(applyChange(shaders, change), qPrintable(change.path));
    const QString out = QDir(workDir).filePath(QStringLiteral("RenderGraphManifest.h"));
    // Stands in for the output of an earlier run; both failing runs below must leave it byte for
    // byte as it is.
    const QByteArray previous = "// an earlier header\n";
    QVERIFY(writeFile(out, previous));
    const Entries expected = expanded(entries, shaders);
    const QStringList arguments = {QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), out,
                                   QStringLiteral("--depfile"), out + QStringLiteral(".d")};

    const testsupport::RunResult gcc = runPassbake(arguments + QStringList{QStringLiteral("--diagnostics"), QStringLiteral("gcc")});
    QVERIFY(gcc.finished);
    QCOMPARE(gcc.standardError, compilerLines(expected));
    QCOMPARE(gcc.exitCode, 1);
    // Cuts the first firstNotice notices off the full output of nine, which holds only while a
    // shorter list is a prefix of a longer one. With 6, what stays is the part after the sixth.
    QCOMPARE(gcc.standardOutput, testsupport::retiredNotices(9).mid(testsupport::retiredNotices(firstNotice).size()));
    QCOMPARE(readFile(out), previous);
    QVERIFY(!QFile::exists(out + QStringLiteral(".d")));

    // The plain form is the first error alone, as one "passbake: " line.
    const testsupport::RunResult plain = runPassbake(arguments);
    QVERIFY(plain.finished);
    // Needs the first entry of a row to be an error. Its place is not printed here, and neither
    // are notes or later failures.
    QCOMPARE(plain.standardError, "passbake: " + expected.first().text.toUtf8() + '\n');
    QCOMPARE(plain.exitCode, 1);
    QCOMPARE(readFile(out), previous);

    // Placed after the checks of both forms, since QSKIP leaves the function: they have already
    // run on a platform that cannot do the rest.
    if (testsupport::onWindows())
        QSKIP("the quickfix check runs Debian's vim.basic, which a Windows program cannot start");
    const QString vim = QStandardPaths::findExecutable(QStringLiteral("vim.basic"));
    if (vim.isEmpty()) {
        // With CI set, to whatever value, a missing Vim is a failure, so the check cannot drop out
        // there unnoticed.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("Vim (Debian's vim package) is missing; scripts/test.sh installs it");
        QSKIP("Vim (Debian's vim package) is not installed: the quickfix check is skipped");
    }
    const QString messages = QDir(workDir).filePath(QStringLiteral("messages.txt"));
    // Vim reads the very bytes the gcc run printed, not the expected lines built by this test.
    QVERIFY(writeFile(messages, gcc.standardError));
    QCOMPARE(quickfixEntries(vim, workDir, messages), expectedQuickfix(expected, workDir));
}

// Starts a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(DiagnosticsTest)
#include "tst_diagnostics.moc"
