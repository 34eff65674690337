// End-to-end: odd, broken or hostile inputs and output paths against the built
// tool. Each row is a run of the snapshot harness (SnapshotRun.h): it copies
// the sample tree, applies its edits and runs the binary, then checks the whole
// outcome: exit status, standard error, standard output, that the thing at the
// output path is still the same kind of thing, and what every path of the work
// directory holds, so that no temporary file is left beside the header and a
// replaced file keeps its permission bits. A run that fails must leave the
// header of an earlier run byte for byte as it was.
#include "BadInputSystem.h"
#include "FirstPartyPresets.h"
#include "Platform.h"
#include "SnapshotRun.h"
#include "SpirvAssembly.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <QStringEncoder>

#include <cstring>

using testsupport::Changes;
using testsupport::Edit;
using testsupport::Edits;
using testsupport::kPreviousHeader;
using testsupport::kShaders;
using testsupport::Launch;
using testsupport::onWindows;
using testsupport::Outcome;
using testsupport::readFile;
using testsupport::writeFile;
using testsupport::edit;

namespace {

// Relative to the work directory, in the form the harness wants for the keys of changes and for
// edits. Rows that hand the path to the tool put "@WORK@/" before it; run() does that itself
// through QDir::filePath.
const QString kOut = testsupport::kPreviousHeaderPath;
using Substitutions = QList<QPair<QByteArray, QByteArray>>;

// What the checked path holds after the run.
enum class Header { Previous, Golden, Absent };

// A literal with its embedded NUL bytes.
template <qsizetype N>
QByteArray literalWithNuls(const char (&text)[N])
{
    // N counts the terminating NUL of the literal and N - 1 leaves it out, while the embedded NULs
    // stay because the length is given and not searched for. For "wiggle = \"9\x00\"\n" N is 15
    // and the array holds 14 bytes, the NUL at index 11. A plain QByteArray(text) would stop there
    // and the row would test an unclosed quote instead.
    return QByteArray(text, N - 1);
}

// The path is relative to the work directory, as edits take it: component("rewind") is
// shaders/vulkan/components/rewind.slang. It names a .slang whether or not one exists; the one
// fragment-only source these rows use, gc-player-signal.frag, is spelled out where it is needed.
QString component(const char *name)
{
    return QStringLiteral("shaders/vulkan/components/%1.slang").arg(QLatin1String(name));
}

// A file of the sample tree, by its path inside it.
QString sampleFile(const char *relative)
{
    // This reads the sample tree in the source directory, not a row's copy. The data functions run
    // before the harness has made any copy, so text that a row derives from a sample file has to
    // come from here.
    return QDir(testsupport::sampleShadersDir()).filePath(QLatin1String(relative));
}

int lineCount(const char *relative)
{
    // Counts line feeds, so it equals the number of lines only for a file that ends in one. Under
    // that condition text appended by an edit starts on line count + 1, which is how the
    // malformed-directive rows know the line number to expect.
    return int(readFile(sampleFile(relative)).count('\n'));
}

// The UTF-8 text in UTF-16LE with no byte-order mark before it.
QByteArray utf16WithoutMark(const QByteArray &utf8)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    return encoder.encode(QString::fromUtf8(utf8));
}

// The rewind preset's legacy file, parameters line first, with the given wiggle value.
QByteArray rewindGlslp(const QByteArray &wiggle)
{
    return "parameters = \"wiggle;smear;noiseAmount;lineNoise;tapeSpeed\"\n"
           "wiggle = \"" + wiggle + "\"\n"
           "smear = \"0.35\"\nnoiseAmount = \"0.2\"\nlineNoise = \"0.4\"\ntapeSpeed = \"0.8\"\n";
}

// Builds the header a run should write from the golden one by exchanging text. Both sides go
// through headerLines before the exchange. An empty list gives the golden header itself.
QByteArray expectedGolden(const Substitutions &substitutions)
{
    // A copy is changed, and each pair replaces every occurrence of its text. A pair whose text is
    // no longer in the golden header changes nothing without any complaint; the row then shows it,
    // because the run's header carries the change and the expected one does not.
    QByteArray header = testsupport::goldenHeader();
    for (const auto &substitution : substitutions)
        header.replace(testsupport::headerLines(substitution.first), testsupport::headerLines(substitution.second));
    return header;
}

// The golden depfile with its inputs under shadersDir, a relative path.
QByteArray goldenDepfileOf(const QByteArray &shadersDir)
{
    // The two leading spaces limit the exchange to the indented input lines, and the second
    // replacement takes the line that is the directory alone. For "trees/t3" the line "
    // shaders/rewind.glslp" becomes "  trees/t3/rewind.glslp". The target at the head of the rule
    // is left alone, so a run compared with this must be given --depfile-target
    // generated/RenderGraphManifest.h.
    return readFile(QStringLiteral(PASSBAKE_SOURCE_DIR "/tests/golden/RenderGraphManifest.h.d"))
        .replace("  shaders/", "  " + shadersDir + "/")
        .replace("  shaders\n", "  " + shadersDir + "\n");
}

// The name a run gives a temporary file or a second name beside an output,
// or the lock file of a directory.
bool isPassbakeFileName(const QString &name)
{
    // Six letters or digits must stand between the last two dots: ".passbake-m.d.X1y2Z3.tmp"
    // matches, while "Ab12C", one short, and "Ab_2Cd", with its underscore, do not. The part after
    // the dash may be empty, so ".passbake-.Ab12Cd.tmp" matches too. The expression is static and
    // so compiled once.
    static const QRegularExpression kBeside(QStringLiteral("^\\.passbake-.*\\.[A-Za-z0-9]{6}\\.tmp$"));
    return name == QLatin1String(".passbake.lock") || kBeside.match(name).hasMatch();
}

QStringList entriesOf(const QString &dir)
{
    // Hidden is needed because names that start with a dot, such as the run's own temporary and
    // lock files, are hidden on POSIX systems and would be missed. System adds entries that are
    // neither file nor directory, such as a FIFO. Sorting by name lets callers compare the result
    // with a list written out in order.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The names of the catalogue's presets, in its order.
QStringList presetNames()
{
    // Each preset's picture is <graph-dir>/<name>.dot, so rows that expect pictures build their
    // lists from this. A preset added to the catalogue is then expected by those rows without an
    // edit.
    QStringList names;
    for (const FirstPartyPresetSource::PresetDecl &preset : FirstPartyPresetSource::kPresets)
        names.append(QString::fromLatin1(preset.name));
    return names;
}

// A fragment program: the two lines every module starts with, its entry
// points, names and decorations, the types every row takes, the types and
// variables of its own, and its functions.
QByteArray fragmentProgram(const QString &declarations, const QString &definitions, const QString &functions)
{
    // SPIR-V fixes the order of a module's sections, and the parts are joined in that order. A
    // row's declarations must themselves hold entry points first, then names, then decorations.
    // The types that follow are common to the rows, so a row's definitions may use %float, %int_0
    // or %int_3 but must not define them again; other constants, such as %int_15, it has to bring
    // itself.
    return testsupport::assembledSpirv(QStringLiteral("OpCapability Shader\nOpMemoryModel Logical GLSL450\n")
                                       + declarations + QStringLiteral(R"(
%void = OpTypeVoid
%fn = OpTypeFunction %void
%float = OpTypeFloat 32
%uint = OpTypeInt 32 0
%int = OpTypeInt 32 1
%int_0 = OpConstant %int 0
%int_3 = OpConstant %int 3
%img = OpTypeImage %float 2D 0 0 0 1 Unknown
%simg = OpTypeSampledImage %img
%pSimg = OpTypePointer UniformConstant %simg
%pImg = OpTypePointer UniformConstant %img
%sampler = OpTypeSampler
%pSampler = OpTypePointer UniformConstant %sampler
%pFloat = OpTypePointer PushConstant %float
)") + definitions + functions);
}

// A function of no result, whose body is body.
QString function(const char *name, const char *body)
{
    // In "%%1" the first percent sign stays and "%1" is replaced, which gives the id "%main" for
    // "main" and "%main_entry" for its label. "%void" and "%fn" are untouched, since a letter
    // follows the sign. Both values go in with one call of arg, so a "%" sequence in the body is
    // not taken for a place to fill.
    return QStringLiteral("%%1 = OpFunction %void None %fn\n%%1_entry = OpLabel\n%2\nOpReturn\nOpFunctionEnd\n")
        .arg(QLatin1String(name), QLatin1String(body));
}

// Fifteen floats of 4 bytes fill offsets 0 to 59, and the three members after them lie at 60, 64
// and 68. The struct has one pointer type for push constants and one for a uniform buffer, so a
// row chooses by the type of its variable how the same block is bound. The text uses ids that
// fragmentProgram defines ahead of it.
const char kRendererBlockTypes[] = R"(
%int_15 = OpConstant %int 15
%arr = OpTypeArray %float %int_15
%Block = OpTypeStruct %arr %uint %int %uint
%pBlock = OpTypePointer PushConstant %Block
%pUBlock = OpTypePointer Uniform %Block
)";

// A push-constant block pc of params alone, whose length the specialization
// constant %base gives, or an instruction computes from it.
const char kParamsOnlyDecorations[] = "OpName %pc \"pc\"\nOpMemberName %Block 0 \"params\"\n"
                                      "OpDecorate %Block Block\nOpMemberDecorate %Block 0 Offset 0\n"
                                      "OpDecorate %arr ArrayStride 4\nOpDecorate %base SpecId 0\n";
// The id passed in must be defined in the text before this, since an array type may refer only to
// a length already declared. The rows pass "%base", a specialization constant, or "%length", which
// is computed from one. Only "%1" is a place to fill; "%arr" and "%Block" are ids.
QString paramsOnlyBlock(const char *lengthId)
{
    return QStringLiteral("%arr = OpTypeArray %float %1\n%Block = OpTypeStruct %arr\n"
                          "%pBlock = OpTypePointer PushConstant %Block\n%pc = OpVariable %pBlock PushConstant\n")
        .arg(QLatin1String(lengthId));
}

// The module with the number of its first Binding decoration taken away;
// empty when it has none.
QByteArray withoutBindingNumber(const QByteArray &bytes)
{
    // A module starts with a header of five words, 20 bytes. Anything shorter, such as an empty
    // array, has no instruction to look at and is answered as having no Binding.
    if (bytes.size() < 20)
        return QByteArray();
    QList<quint32> words(bytes.size() / 4);
    // The bytes are copied into an array of words because a byte array promises no alignment for
    // reading 32-bit values in place. The words are read in the byte order of this machine.
    std::memcpy(words.data(), bytes.constData(), std::size_t(words.size()) * 4);
    // The walk starts at word 5, behind the header, and jumps from instruction to instruction: the
    // upper 16 bits of an instruction's first word are its length in words. A length of 0 ends the
    // loop, which would otherwise stand still. The bound of at + 3 covers the fourth word that the
    // body removes.
    for (qsizetype at = 5; at + 3 < words.size() && (words.at(at) >> 16) != 0; at += words.at(at) >> 16) {
        // The first word of a match says 4 words and opcode 71, OpDecorate; word at + 1 is the
        // decorated id and word at + 2 the decoration, where 33 is Binding.
        if (words.at(at) == (4u << 16 | 71u) && words.at(at + 2) == 33u) {
            // The length is lowered together with removing the word, so the next instruction still
            // starts where the length says and only this one is too short. In the row that uses it
            // the words before are 5 of header, 2, 3 and 5 of capability, memory model and entry
            // point, and 4 of the DescriptorSet decoration. The shortened one thus starts at word
            // 19 and ends after 3 words, as the expected message has it.
            words[at] = 3u << 16 | 71u;
            words.remove(at + 3);
            return QByteArray(reinterpret_cast<const char *>(words.constData()), words.size() * 4);
        }
    }
    // Reached when no Binding was found. The test refuses an empty module before it runs the tool,
    // so a row whose text lost its Binding is noticed and does not pass by accident.
    return QByteArray();
}

// Runs a bash script with pipefail in workDir, "$@" being the tool with --shaders-dir.
Outcome runScript(const QString &workDir, const QString &script)
{
    // With bash -c the first word after the script is $0, here "bash", and the words after it are
    // "$@". Pipefail gives a pipeline such as "$@" | cat the tool's status and not that of cat.
    // The shader directory is passed as a relative path, so workDir must already hold the copied
    // tree.
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.start(QStringLiteral("/bin/bash"),
                  {QStringLiteral("-c"), QStringLiteral("set -o pipefail; ") + script, QStringLiteral("bash"),
                   QStringLiteral(PASSBAKE_BINARY), QStringLiteral("--shaders-dir"), kShaders});
    return testsupport::outcomeOf(process);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum through QVariant. The macro specializes a
// template of Qt and has to stand at global scope, after the unnamed namespace that holds Header.
Q_DECLARE_METATYPE(Header)

class BadInputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and takes the slot of the same name with _data for
    // its table of rows. The two must agree on the names and types of the columns, because QFETCH
    // looks them up by name while the test runs and not when it is compiled.
    void run_data();
    void run();
    void outputs_data();
    void outputs();
    void lettersOfAnotherCase_data();
    void lettersOfAnotherCase();
    void openStreams_data();
    void openStreams();
    void bindMount_data();
    void bindMount();
    void shortNames_data();
    void shortNames();
    void replacedModeBits_data();
    void replacedModeBits();
    void compiledPrograms_data();
    void compiledPrograms();
    void reasons_data();
    void reasons();
    void runsOnTheSameOutputs_data();
    void runsOnTheSameOutputs();
    // These three have no table. Each drives one process by hand, because the order of its own
    // steps and those of the running tool is what is tested.
    void rollBackAfterAnotherRunsCommit();
    void interruptedWhileWaitingForTheLock();
    void interruptedOpeningAFifo();
    void killedRunLeftovers_data();
    void killedRunLeftovers();
};

void BadInputTest::run_data()
{
    // The columns, in the order each row must stream them. Standard error is compared as a whole.
    // The count of notices depends on how far a run gets: 0 where crt-pvm or gc-player-signal
    // cannot be built or the run stops earlier, 9 where rewind or no-pixels is the one that fails,
    // or where the run reaches its outputs.
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("shadersArg");
    QTest::addColumn<QString>("outArg");
    QTest::addColumn<QString>("checkedPath"); // the file whose content is checked
    QTest::addColumn<Launch>("launch");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError"); // @WORK@ stands for the work directory
    QTest::addColumn<int>("notices");
    QTest::addColumn<Header>("header");
    QTest::addColumn<Substitutions>("goldenChanges");

    // Said when no source is found at all. A component that has only a .slang gets this for a
    // dangling link, since the link leads to nothing; a .slang that exists but cannot be read,
    // such as a directory, gets "cannot read its source" instead.
    const QByteArray noSource =
        "passbake: preset 'crt-pvm' pass 0 ('crt-linearize') has no shaders/vulkan/components source\n";
    // Names the output as the tool was given it, absolute, because run() puts the work directory
    // before every relative path.
    const QByteArray failedToOpenOut = "passbake: failed to open '@WORK@/" + kOut.toUtf8() + "' for writing\n";
    // The message ends after the path. A .glslp that was opened and found to hold a NUL gets the
    // same beginning with a colon and the line number after it, so those rows spell theirs out.
    const QByteArray rewindGlslpUnreadable =
        "passbake: preset 'rewind' cannot read its .glslp source @WORK@/shaders/rewind.glslp\n";
    const QString rewindGlslpPath = QStringLiteral("shaders/rewind.glslp");

    // The shader tree itself, named as given.
    QTest::newRow("shaders directory missing")
        << Edits{} << QStringLiteral("no-such-dir") << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: shaders directory '@WORK@/no-such-dir' does not exist\n") << 0 << Header::Previous
        << Substitutions{};
    // Control characters are escaped, so that a message is one line.
    QTest::newRow("shaders directory missing, its name holding control characters")
        << Edits{} << QStringLiteral("no\nsuch\tdir\x01") << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: shaders directory '@WORK@/no\\nsuch\\tdir\\x01' does not exist\n") << 0
        << Header::Previous << Substitutions{};
    // The path exists, so this is told apart from the missing directory and has its own message.
    // The edit is needed because the sample tree has no such file in the work directory.
    QTest::newRow("shaders directory is a regular file")
        << Edits{edit(Edit::Write, QStringLiteral("plain-file"), "not a directory\n")}
        << QStringLiteral("plain-file") << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: shaders directory '@WORK@/plain-file' is not a directory\n") << 0
        << Header::Previous << Substitutions{};
    // The link itself exists but is followed before existence is judged, so the text is that of a
    // missing directory. The message names the link and not what it points to.
    QTest::newRow("shaders directory is a dangling symbolic link")
        << Edits{edit(Edit::SymLink, QStringLiteral("gone"), "no-such-dir")} << QStringLiteral("gone") << kOut << kOut
        << Launch::Plain << 1 << QByteArray("passbake: shaders directory '@WORK@/gone' does not exist\n") << 0
        << Header::Previous << Substitutions{};
    // The file is removed first, since a directory cannot be made at a name that is taken. The
    // path then exists without being readable as a file, and the run must say so and not claim
    // that there is no source.
    QTest::newRow("component source is a directory")
        << Edits{edit(Edit::Remove, component("crt-linearize")), edit(Edit::MakeDirectory, component("crt-linearize"))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'crt-pvm' pass 0 ('crt-linearize') cannot read its source "
                      "@WORK@/shaders/vulkan/components/crt-linearize.slang\n")
        << 0 << Header::Previous << Substitutions{};
    // This component has no .frag to fall back on, so a link that leads nowhere leaves it without
    // a source.
    QTest::newRow("component source is a dangling symbolic link")
        << Edits{edit(Edit::Remove, component("crt-linearize")),
                 edit(Edit::SymLink, component("crt-linearize"), "gone.slang")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << noSource << 0 << Header::Previous << Substitutions{};

    // A .slang beside a fragment-only component's .frag that cannot be read
    // is broken, not absent: the pass would be built from the .frag.
    const QString fragmentSlang = QStringLiteral("shaders/vulkan/components/gc-player-signal.slang");
    // Shared by the four rows below. It names the .slang although a readable .frag lies beside it:
    // the answer for such a pass has to be a refusal and not a header built from the other file.
    const QByteArray fragmentSlangUnreadable =
        "passbake: preset 'gc-player-signal' pass 0 ('gc-player-signal') cannot read its source "
        "@WORK@/" + fragmentSlang.toUtf8() + "\n";
    QTest::newRow(".slang beside a .frag is a dangling symbolic link")
        << Edits{edit(Edit::SymLink, fragmentSlang, "gone.slang")} << kShaders << kOut << kOut << Launch::Plain << 1
        << fragmentSlangUnreadable << 0 << Header::Previous << Substitutions{};
    // The link points to its own name, so following it never arrives anywhere. This must be
    // treated like the dangling link above and not like a file that does not exist.
    QTest::newRow(".slang beside a .frag is a looping symbolic link")
        << Edits{edit(Edit::SymLink, fragmentSlang, "gc-player-signal.slang")} << kShaders << kOut << kOut
        << Launch::Plain << 1 << fragmentSlangUnreadable << 0 << Header::Previous << Substitutions{};
    // Root may read a file whatever its permission bits say, so the row is launched without
    // privileges. The file is written before its bits are taken away.
    QTest::newRow(".slang beside a .frag without read permission")
        << Edits{edit(Edit::Write, fragmentSlang, "float4 main() {}\n"), edit(Edit::MakeUnreadable, fragmentSlang)}
        << kShaders << kOut << kOut << Launch::Unprivileged << 1 << fragmentSlangUnreadable << 0 << Header::Previous
        << Substitutions{};
    // The target is read from the directory of the link: three steps up from
    // shaders/vulkan/components is the work directory, and "locked" lies there. Even asking
    // whether the target exists is refused here, and that refusal must not be taken for "no such
    // file".
    QTest::newRow(".slang beside a .frag links into a directory the run may not search")
        << Edits{edit(Edit::Write, QStringLiteral("locked/x.slang"), "float4 main() {}\n"),
                 edit(Edit::SymLink, fragmentSlang, "../../../locked/x.slang"),
                 edit(Edit::MakeUnreadable, QStringLiteral("locked"))}
        << kShaders << kOut << kOut << Launch::Unprivileged << 1 << fragmentSlangUnreadable << 0 << Header::Previous
        << Substitutions{};

    // A .glslp that is there but is no readable file is broken, not retired:
    // reading it would hang, exhaust memory or never end.
    const QList<QPair<const char *, Edits>> brokenGlslps = {
        {"FIFO", {edit(Edit::Remove, rewindGlslpPath), edit(Edit::MakeFifo, rewindGlslpPath)}},
        {"link to /dev/zero", {edit(Edit::Remove, rewindGlslpPath), edit(Edit::SymLink, rewindGlslpPath, "/dev/zero")}},
        {"link to /dev/urandom",
         {edit(Edit::Remove, rewindGlslpPath), edit(Edit::SymLink, rewindGlslpPath, "/dev/urandom")}},
        {"socket", {edit(Edit::Remove, rewindGlslpPath), edit(Edit::MakeSocket, rewindGlslpPath)}},
        {"directory", {edit(Edit::Remove, rewindGlslpPath), edit(Edit::MakeDirectory, rewindGlslpPath)}},
        {"link to a directory",
         {edit(Edit::Remove, rewindGlslpPath), edit(Edit::SymLink, rewindGlslpPath, "vulkan")}},
        {"dangling symbolic link",
         {edit(Edit::Remove, rewindGlslpPath), edit(Edit::SymLink, rewindGlslpPath, "gone.glslp")}},
        {"looping symbolic link",
         {edit(Edit::Remove, rewindGlslpPath), edit(Edit::SymLink, rewindGlslpPath, "rewind.glslp")}},
    };
    // Each entry first removes the sample's .glslp and then puts something else at its path. The
    // rows expect 9 notices, since the retired presets are reported even though rewind fails.
    for (const auto &broken : brokenGlslps) {
        QTest::addRow(".glslp is a %s", broken.first)
            << broken.second << kShaders << kOut << kOut << Launch::Plain << 1 << rewindGlslpUnreadable << 9
            << Header::Previous << Substitutions{};
    }
    // The file is a regular one with its bytes in place and only the permission is missing, so
    // again the row cannot run as root. The message is the same as for a path that is no file.
    QTest::newRow(".glslp without read permission")
        << Edits{edit(Edit::MakeUnreadable, rewindGlslpPath)} << kShaders << kOut << kOut << Launch::Unprivileged
        << 1 << rewindGlslpUnreadable << 9 << Header::Previous << Substitutions{};

    // Empty files. An empty source declares and reads nothing, so its pass
    // loses its parameter slots and the run still succeeds.
    QTest::newRow("empty component source")
        << Edits{edit(Edit::Write, component("rewind"))} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{"inline constexpr ParamEntry kParams_rewind_0[] = {\n  { \"smear\", 0u },\n"
                          "  { \"wiggle\", 1u },\n};\n", ""},
                         {"  kParams_rewind_0, 2,\n", "  nullptr, 0,\n"}};
    // An empty file is readable, so it is compared and found to list nothing, hence the "{}". It
    // is not treated as a retired preset, which is one whose .glslp is absent.
    QTest::newRow("empty .glslp")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"))} << kShaders << kOut << kOut
        << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {}\n")
        << 9 << Header::Previous << Substitutions{};

    // Undecodable bytes are replaced, never dropped: neither a directive nor a
    // number is taken from them.
    QTest::newRow("invalid UTF-8 in a component source")
        << Edits{edit(Edit::Append, component("rewind"),
                      "// \xff\xfe\xc3\x28 end\nfloat junk = \xff;\n//!\xff param no_such\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    // Neither added line has a key that is one of rewind's parameter ids: "other" is not one, and
    // a replaced byte does not turn into one. Both lines are therefore ignored and the header is
    // the golden one.
    QTest::newRow("invalid UTF-8 in a .glslp")
        << Edits{edit(Edit::Append, QStringLiteral("shaders/rewind.glslp"), "other = \"\xff\"\n\xff = \"1\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    // A file holding a NUL is no text, such as UTF-16 written without a
    // byte-order mark: read as UTF-8 it would lose every directive.
    QTest::newRow("NUL bytes in a component source")
        << Edits{edit(Edit::Write, component("rewind"), literalWithNuls("//! param smear\n// \x00\x00 end\n"))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' pass 0 ('rewind') cannot read its source "
                      "@WORK@/shaders/vulkan/components/rewind.slang: line 2 holds a NUL byte, so the file is no "
                      "text\n")
        << 9 << Header::Previous << Substitutions{};
    // The sample file is converted as it is, so the row shows what happens to a real source saved
    // in that encoding, directives included.
    QTest::newRow("component source in UTF-16 without a byte-order mark")
        << Edits{edit(Edit::Write, component("rewind"), utf16WithoutMark(readFile(sampleFile("vulkan/components/rewind.slang"))))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' pass 0 ('rewind') cannot read its source "
                      "@WORK@/shaders/vulkan/components/rewind.slang: line 1 holds a NUL byte, so the file is no "
                      "text\n")
        << 9 << Header::Previous << Substitutions{};
    QTest::newRow("NUL bytes in a .glslp")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + literalWithNuls("wiggle = \"9\x00\"\n"))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' cannot read its .glslp source @WORK@/shaders/rewind.glslp: line 7 "
                      "holds a NUL byte, so the file is no text\n")
        << 9 << Header::Previous << Substitutions{};
    // The same lines as valid UTF-8 would pass. Only the encoding, which nothing in the file
    // declares, makes the run refuse it.
    QTest::newRow(".glslp in UTF-16 without a byte-order mark")
        << Edits{edit(Edit::Write, rewindGlslpPath, utf16WithoutMark(rewindGlslp("4.0")))}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' cannot read its .glslp source @WORK@/shaders/rewind.glslp: line 1 "
                      "holds a NUL byte, so the file is no text\n")
        << 9 << Header::Previous << Substitutions{};

    // A line that starts with "//!" and a keyword is a directive of the
    // form "//! KEYWORD NAME", or the run fails: the pass would lose an input
    // its shader samples, or a parameter.
    const int scalefxLine = lineCount("vulkan/components/scalefx-pass1.slang") + 1;
    // Builds the expected message. Each call of arg fills the lowest place still open, at every
    // spot where it occurs: the component's name lands both in the quotes and in the path, and the
    // keyword in both mentions of the directive. This works in a chain because none of the values
    // holds a percent sign.
    const auto malformed = [](const char *preset, int pass, const char *name, int line, const char *keyword) {
        return QStringLiteral("passbake: preset '%1' pass %2 ('%3') cannot read line %4 of its source "
                              "@WORK@/shaders/vulkan/components/%3.slang: it starts as a //! %5 directive but is "
                              "not '//! %5 NAME'\n")
            .arg(QLatin1String(preset)).arg(pass).arg(QLatin1String(name)).arg(line).arg(QLatin1String(keyword))
            .toUtf8();
    };
    // Each line begins as an input directive and then breaks the form in another way: words after
    // the name, a semicolon, a list, a colon after the keyword, no name at all. The fourth also
    // shows that leading spaces, and a missing space after "//!", do not turn it into a comment.
    for (const char *line : {"//! input scalefx_metric // metric texture", "//! input scalefx_metric;",
                             "//! input a, b", "  //!input: scalefx_metric", "//! input"}) {
        // The line is appended to the sample file, so its number is the file's line count plus
        // one. The component serves pass 2 of no-pixels, which is why the message names that
        // preset.
        QTest::addRow("directive line '%s'", line)
            << Edits{edit(Edit::Append, component("scalefx-pass1"), QByteArray(line) + "\n")} << kShaders << kOut
            << kOut << Launch::Plain << 1 << malformed("no-pixels", 2, "scalefx-pass1", scalefxLine, "input") << 9
            << Header::Previous << Substitutions{};
    }
    QTest::newRow("directive line '//! param no_such' followed by an invalid byte")
        << Edits{edit(Edit::Write, component("rewind"), "float x;\n//! param no_such\xff\n")} << kShaders << kOut
        << kOut << Launch::Plain << 1 << malformed("rewind", 0, "rewind", 2, "param") << 9 << Header::Previous
        << Substitutions{};
    // Only the exact keyword in lower case, ended as a word, makes a directive. The three lines
    // would be malformed if "Input", "inputs" or "params" counted, so the golden header shows that
    // they were passed over.
    QTest::newRow("directive keyword in another case or longer stays a comment")
        << Edits{edit(Edit::Append, component("scalefx-pass1"), "//! Input a, b\n//! inputs a, b\n//! params x y\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};

    // Sources are read in 64 KiB blocks: a stray byte that ends the first
    // block must not take the line end after it along.
    QTest::newRow("invalid byte at the end of a read block")
        << Edits{edit(Edit::Write, component("rewind"), "//"), edit(Edit::Append, component("rewind"), "x", 65533),
                 edit(Edit::Append, component("rewind"), "\xdf\n//! param no_such_parameter\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n")
        << 9 << Header::Previous << Substitutions{};

    // Memory running out is a failure like any other.
    QTest::newRow("50 MB comment line under a 150 MB address space limit")
        << Edits{edit(Edit::Append, component("rewind"), "//"), edit(Edit::Append, component("rewind"), "x", 50000000),
                 edit(Edit::Append, component("rewind"), "\n")}
        << kShaders << kOut << kOut << Launch::MemoryLimit << 1 << QByteArray("passbake: out of memory\n") << 0
        << Header::Previous << Substitutions{};

    // Size: read in blocks, a huge line or a huge count of lines stays fast.
    QTest::newRow("64 MiB single line")
        << Edits{edit(Edit::Append, component("rewind"), "x", 64 * 1024 * 1024)}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    // The source grows by 3 MB in lines that hold no directive, and the .glslp by a million
    // assignments to "k", which is no parameter id. Neither may change the header or make the run
    // take far longer.
    QTest::newRow("a million short lines")
        << Edits{edit(Edit::Append, component("rewind"), "x;\n", 1000000),
                 edit(Edit::Append, QStringLiteral("shaders/rewind.glslp"), "k = \"1\"\n", 1000000)}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};

    // A slot index is read as the literal it is; one that fits no int lies
    // beyond every pass's slots.
    const auto slotBeyond = [](const char *preset, int pass, const char *slot, int slotCount, const char *name) {
        // The slot is passed as text because the message shows some indices as a decimal number
        // and others just as the source wrote them. The slot count is what the pass's own
        // directives declare: 2 for rewind, 0 for stock.
        return QStringLiteral("passbake: preset '%1' pass %2: code reads pc.params[%3] but its own //! param "
                              "directives only declare %4 slot(s) (@WORK@/shaders/vulkan/components/%5.slang)\n")
            .arg(QLatin1String(preset)).arg(pass).arg(QLatin1String(slot)).arg(slotCount).arg(QLatin1String(name))
            .toUtf8();
    };
    // Pairs of the index in the source and the index in the message. A literal that fits an int is
    // shown by its value, so 0x9 and the octal 011 both read as 9. One that does not fit, or is no
    // valid literal, such as 09 or 2uu, is shown as written. 0x100000000 is 2^32: cut to 32 bits
    // it would be slot 0, which exists, and the read would go unnoticed.
    const QList<QPair<const char *, const char *>> slotReads = {
        {"9u", "9"}, {"9U", "9"}, {"0x9", "9"}, {"011", "9"}, {"9ul", "9"}, {"4294967305", "4294967305"},
        {"1000000000000000000000000000000", "1000000000000000000000000000000"}, {"0x100000000", "0x100000000"},
        {"09", "09"}, {"2uu", "2uu"}};
    // The reading line is appended to rewind, whose two directives declare slots 0 and 1. The
    // index in the source is the first of the pair, the expected text the second.
    for (const auto &read : slotReads) {
        QTest::addRow("pc.params[%s] in a pass with two slots", read.first)
            << Edits{edit(Edit::Append, component("rewind"), "float x = pc.params[" + QByteArray(read.first) + "];\n")}
            << kShaders << kOut << kOut << Launch::Plain << 1 << slotBeyond("rewind", 0, read.second, 2, "rewind")
            << 9 << Header::Previous << Substitutions{};
    }
    // With no directive at all the count is 0, so any index lies beyond. An index this large must
    // give the same message as a small one and not wrap round to something that looks valid.
    QTest::newRow("pc.params index 10^30, pass without parameters")
        << Edits{edit(Edit::Append, component("stock"), "float x = pc.params[1000000000000000000000000000000];\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << slotBeyond("no-pixels", 0, "1000000000000000000000000000000", 0, "stock") << 9 << Header::Previous
        << Substitutions{};
    // Read with their suffix, hexadecimal prefix and leading zero, the three indices are 1, 0 and
    // 1, and both slots exist. The rows above show the refusals; this one shows that the same
    // spellings are accepted when in range.
    QTest::newRow("pc.params[1u] and pc.params[0x0] within two slots")
        << Edits{edit(Edit::Append, component("rewind"), "float x = pc.params[1u] + pc.params[0x0] + pc.params[01];\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};

    // A value the .glslp gives one of the preset's parameters must read as a
    // finite float in double quotes and lie in the parameter's range
    // (wiggle: 0 to 10); it would start the parameter elsewhere.
    const QByteArray tunedWiggle = "{ \"wiggle\", \"Wiggle\", 4.0f, 3.0f,";
    // The caller passes the value as it must appear in the message, with its quotes if the file
    // has them. Lines without quotes can then be shown as they stand.
    const auto wiggleValue = [](const QByteArray &written, const char *problem) {
        return "passbake: preset 'rewind' sets wiggle to " + written
            + " in its .glslp source @WORK@/shaders/rewind.glslp: " + problem + "\n";
    };
    // One text for two conditions: what stands after the equals sign is not in double quotes, or
    // what is inside the quotes does not read as a finite float.
    const char *noNumber = "the value is no finite number in double quotes";
    // Nearly numbers, each refused for its own reason. "1e39" is finite as a double but beyond the
    // largest float, about 3.4e38; "4,5" has a decimal comma, "5.0f" the suffix of a C++ literal,
    // and "4 5" something left over after the first number.
    for (const char *value : {"nan", "inf", "-inf", "1e39", "0x10", "4,5", "5.0f", "", "4 5"}) {
        QTest::addRow(".glslp value \"%s\"", value)
            << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp(value))} << kShaders << kOut << kOut
            << Launch::Plain << 1 << wiggleValue("\"" + QByteArray(value) + "\"", noNumber) << 9
            << Header::Previous << Substitutions{};
    }
    // These lines come after a valid one for the same id, so the row also shows that a good first
    // value does not excuse a bad later one.
    for (const char *line : {"wiggle = 4", "wiggle = '4'", "wiggle=\"4", "wiggle = 4 # tuned"}) {
        // The message shows what follows the first equals sign, trimmed of white space: "wiggle =
        // 4 # tuned" gives "4 # tuned". The row derives its expectation by the same rule. A
        // comment behind the value is thus part of the value.
        const QByteArray written = QByteArray(line).mid(QByteArray(line).indexOf('=') + 1).trimmed();
        QTest::addRow(".glslp line '%s'", line)
            << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + line + "\n")} << kShaders << kOut
            << kOut << Launch::Plain << 1 << wiggleValue(written, noNumber) << 9 << Header::Previous
            << Substitutions{};
    }
    // One value just above the upper end, one below the lower, and one that is an ordinary finite
    // float but far outside. All three are numbers, so the complaint is about the range and not
    // about the form.
    for (const char *value : {"10.5", "-1", "1e30"}) {
        QTest::addRow(".glslp value \"%s\" outside the range", value)
            << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp(value))} << kShaders << kOut << kOut
            << Launch::Plain << 1
            << wiggleValue("\"" + QByteArray(value) + "\"", "the value lies outside its range 0 to 10") << 9
            << Header::Previous << Substitutions{};
    }
    // White space inside the quotes is allowed around the number, unlike the "4 5" above, where it
    // splits it. The first number in the header's entry becomes 5.5 while the second, 3.0, is not
    // the .glslp's to change.
    QTest::newRow(".glslp value \" 5.5 \" is taken")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"), rewindGlslp(" 5.5 "))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{tunedWiggle, "{ \"wiggle\", \"Wiggle\", 5.5f, 3.0f,"}};
    // Three valid lines for one id: 0, then 10, then 10.0. The range includes both of its ends,
    // and the last line decides the starting value, so the header shows 10.0f.
    QTest::newRow(".glslp range ends are taken")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("0") + "wiggle = \"10\"\nwiggle = \"10.0\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{tunedWiggle, "{ \"wiggle\", \"Wiggle\", 10.0f, 3.0f,"}};
    // Of two offending lines for one id, the first in the file is named,
    // whichever way each offends.
    const char *outsideRange = "the value lies outside its range 0 to 10";
    // The lines before them are valid, so the first offender is the seventh line of the file and
    // not the first mention of wiggle.
    QTest::newRow(".glslp values \"11\" then \"12\" outside the range: the first")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + "wiggle = \"11\"\nwiggle = \"12\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << wiggleValue("\"11\"", outsideRange) << 9
        << Header::Previous << Substitutions{};
    // Here the offending value is the one on the file's second line, inside the preset's own list
    // of values, and the other follows at the end.
    QTest::newRow(".glslp values \"-1\" then \"-2\" outside the range: the first")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("-1") + "wiggle = \"-2\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << wiggleValue("\"-1\"", outsideRange) << 9
        << Header::Previous << Substitutions{};
    // The two checks must go line by line. If the form of every line were checked first and the
    // ranges afterwards, the "x" would be named here although it comes later.
    QTest::newRow(".glslp value outside the range, then one that is no number: the first")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + "wiggle = \"12\"\nwiggle = x\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << wiggleValue("\"12\"", outsideRange) << 9
        << Header::Previous << Substitutions{};
    // The reverse of the row above. Together they rule out either check running over the whole
    // file before the other.
    QTest::newRow(".glslp value that is no number, then one outside the range: the first")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + "wiggle = x\nwiggle = \"12\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << wiggleValue("x", noNumber) << 9 << Header::Previous
        << Substitutions{};
    // The value as the line holds it: a no-break space is no white space to
    // the reading, so the value does not start with its quote.
    QTest::newRow(".glslp value after a no-break space")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4.0") + "wiggle =\xc2\xa0\"4\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1 << wiggleValue("\xc2\xa0\"4\"", noNumber) << 9
        << Header::Previous << Substitutions{};
    // A backslash is written "\\", so that "\n" in a value reads as the two
    // characters it is, not as a line feed.
    QTest::newRow(".glslp value holding a backslash")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("4\\n"))} << kShaders << kOut << kOut
        << Launch::Plain << 1 << wiggleValue("\"4\\\\n\"", noNumber) << 9 << Header::Previous << Substitutions{};
    // Keys that are not the preset's parameter ids stay ignored, and so does
    // an id written in another case.
    QTest::newRow(".glslp keys that are no parameter id")
        << Edits{edit(Edit::Write, rewindGlslpPath,
                      rewindGlslp("4.0") + "shader0 = shaders/x.slang\nscale0 = '2,5'\nWiggle = \"99\"\n")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};

    // Line ends and byte-order marks. The marked lines are the first of their
    // file, so a mark read as text would hide them.
    QTest::newRow("CRLF line ends in every file")
        << Edits{edit(Edit::LineEnds, kShaders, "\r\n")} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // A reader that knew only line feeds would see each file as a single line, and a comment near
    // its start would hide every directive after it.
    QTest::newRow("lone CR line ends in every file")
        << Edits{edit(Edit::LineEnds, kShaders, "\r")} << kShaders << kOut << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // If the mark stayed part of the first line, its key would no longer be "parameters" and the
    // drift check would find an empty list. The golden header shows that the line was recognized.
    QTest::newRow("byte-order mark before the .glslp parameters line")
        << Edits{edit(Edit::Write, QStringLiteral("shaders/rewind.glslp"), "\xef\xbb\xbf" + rewindGlslp("4.0"))}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    // Here the marked line is one that must cause an error. A hidden directive would show up as a
    // run that succeeds, so the expected failure proves that the line was read.
    QTest::newRow("byte-order mark before a //! param directive")
        << Edits{edit(Edit::Prepend, component("rewind"), "\xef\xbb\xbf//! param no_such_parameter\r\n")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n")
        << 9 << Header::Previous << Substitutions{};

    // A byte-order mark of UTF-16 or UTF-32 sets the file's encoding.
    for (const char *encoding : {"UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"}) {
        // Four encodings with three line ends make twelve rows. The line ends are exchanged before
        // the files are encoded, while a line feed is still a single byte in them.
        for (const auto &lineEnd : QList<QPair<const char *, QByteArray>>{{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}}) {
            QTest::addRow("every file in %s with %s line ends", encoding, lineEnd.first)
                << Edits{edit(Edit::LineEnds, kShaders, lineEnd.second), edit(Edit::Encode, kShaders, encoding)}
                << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
                << Substitutions{};
        }
    }
    // The rows for whole trees expect the golden header, where a value that was never read might
    // go unnoticed. Here 5.5 has to come out of the encoded file.
    QTest::newRow("UTF-16 .glslp gives its tuned values")
        << Edits{edit(Edit::Write, rewindGlslpPath, rewindGlslp("5.5")), edit(Edit::Encode, rewindGlslpPath, "UTF-16LE")}
        << kShaders << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{{tunedWiggle, "{ \"wiggle\", \"Wiggle\", 5.5f, 3.0f,"}};
    // The list has only two of the five parameters, so the comparison must fail. The message sorts
    // the ids, which is why "wiggle;smear" in the file comes out as {smear;wiggle}.
    QTest::newRow("UTF-16 .glslp is checked for drift")
        << Edits{edit(Edit::Write, rewindGlslpPath, "parameters = \"wiggle;smear\"\n"),
                 edit(Edit::Encode, rewindGlslpPath, "UTF-16BE")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {smear;wiggle}\n")
        << 9 << Header::Previous << Substitutions{};
    // The pair's high half ends the first block, its low half starts the second.
    QTest::newRow("UTF-16 read block ending between the halves of a surrogate pair")
        << Edits{edit(Edit::Write, component("rewind"), "//"), edit(Edit::Append, component("rewind"), "x", 32764),
                 edit(Edit::Append, component("rewind"), "\xf0\x9f\x98\x80\n//! param no_such_parameter\n"),
                 edit(Edit::Encode, component("rewind"), "UTF-16BE")}
        << kShaders << kOut << kOut << Launch::Plain << 1
        << QByteArray("passbake: rewind pass 0 declares parameter 'no_such_parameter' without metadata\n")
        << 9 << Header::Previous << Substitutions{};

    // The output path.
    const QString missingOut = QStringLiteral("missing dir \u00fc/Gr\u00f6\u00dfe \u20ac.h");
    // The tool does not create the directory of --out. The checked path is the missing one, which
    // must still be absent afterwards.
    QTest::newRow("output directory missing")
        << Edits{} << kShaders << missingOut << missingOut << Launch::Plain << 1
        << "passbake: failed to open '@WORK@/" + missingOut.toUtf8() + "' for writing\n"
        << 9 << Header::Absent << Substitutions{};
    // The argument names the directory that holds the earlier header. The checked path is that
    // header, to show that nothing inside the directory was touched.
    QTest::newRow("output path is a directory")
        << Edits{} << kShaders << QStringLiteral("out") << kOut << Launch::Plain << 1
        << QByteArray("passbake: failed to open '@WORK@/out' for writing\n")
        << 9 << Header::Previous << Substitutions{};
    // Replacing through a temporary file needs a writable directory, even
    // when the file itself is writable.
    QTest::newRow("output directory not writable")
        << Edits{edit(Edit::MakeWritableByAll, kOut), edit(Edit::MakeReadOnly, QStringLiteral("out"))}
        << kShaders << kOut << kOut << Launch::Unprivileged << 1 << failedToOpenOut
        << 9 << Header::Previous << Substitutions{};
    // The parent directory is taken from this path and made by an edit in the row below, since the
    // run expects it to exist.
    const QString spacedOut = QStringLiteral("out/dir with spaces \u00fc \u20ac/Manifest gr\u00f6\u00dfe.h");
    QTest::newRow("output path with spaces and non-ASCII characters")
        << Edits{edit(Edit::MakeDirectory, QFileInfo(spacedOut).path())} << kShaders << spacedOut << spacedOut
        << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // The argument is the link and the checked path its target. Replacing by rename must happen at
    // the target: a rename onto the link would leave a regular file in its place and the old
    // header beside it.
    QTest::newRow("symbolic link at the output path is followed")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/link.h"), "RenderGraphManifest.h")}
        << kShaders << QStringLiteral("out/link.h") << kOut << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // The link's target is relative and so read from the link's own directory, which makes it
    // out/Created.h. A path with nothing behind it is still followed, and the link stays a link.
    QTest::newRow("dangling symbolic link at the output path creates its target")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/link.h"), "Created.h")}
        << kShaders << QStringLiteral("out/link.h") << QStringLiteral("out/Created.h") << Launch::Plain
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // Renamed over on POSIX systems, as any file in a writable directory; Windows
    // refuses to replace a read-only file.
    QTest::newRow("read-only header of an earlier run")
        << Edits{edit(Edit::MakeReadOnly, kOut)} << kShaders << kOut << kOut << Launch::Plain << (onWindows() ? 1 : 0)
        << (onWindows() ? failedToOpenOut : QByteArray()) << 9 << (onWindows() ? Header::Previous : Header::Golden)
        << Substitutions{};
    // A FIFO cannot be replaced by renaming a file over it without ending its life as a FIFO, so
    // its bytes go straight in. The launch mode provides the reader; without one the open would
    // wait.
    QTest::newRow("FIFO at the output path is written directly")
        << Edits{edit(Edit::MakeFifo, QStringLiteral("out/pipe"))}
        << kShaders << QStringLiteral("out/pipe") << QStringLiteral("out/pipe") << Launch::FifoReader
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // The temporary file can be created but not filled, so this is a failure to write and not one
    // to open. The earlier header survives because nothing has been renamed yet.
    QTest::newRow("write error")
        << Edits{} << kShaders << kOut << kOut << Launch::FileSizeLimit << 1
        << "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n" << 9 << Header::Previous << Substitutions{};
    // There is no earlier file here, so neither a partial header nor a temporary file may remain.
    QTest::newRow("write error on a new file leaves nothing")
        << Edits{} << kShaders << QStringLiteral("out/New.h") << QStringLiteral("out/New.h") << Launch::FileSizeLimit
        << 1 << QByteArray("passbake: failed to write '@WORK@/out/New.h'\n") << 9 << Header::Absent
        << Substitutions{};
    // The tool ignores SIGXFSZ, so the limit fails the write instead of killing the run.
    QTest::newRow("file size limit with SIGXFSZ at its default")
        << Edits{} << kShaders << kOut << kOut << Launch::KilledMidWrite << 1
        << "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n" << 9 << Header::Previous << Substitutions{};
    // Only bytes decide whether the header is in place: a CR is a difference.
    const QByteArray golden = expectedGolden({});
    // The golden text is copied before it is changed, since later rows compare with it. If the
    // comparison with the existing file ignored CRs, the run would take the header for current and
    // leave it.
    QTest::newRow("existing header differing only by CR line ends is replaced")
        << Edits{edit(Edit::Write, kOut, QByteArray(golden).replace("\n", "\r\n"))} << kShaders << kOut << kOut
        << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // One character is exchanged for another, so both files have the same length. Comparing sizes
    // alone would not notice the difference.
    QTest::newRow("existing header differing only by one CR is replaced")
        << Edits{edit(Edit::Write, kOut, QByteArray(golden).replace("\"stock\",\n", "\"stock\",\r"))} << kShaders
        << kOut << kOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
    // The name has 252 characters. A temporary name made of ".passbake-", the whole name and
    // ".XXXXXX.tmp" would have 10 + 252 + 11 = 273, past the 255 that common file systems allow,
    // so the middle part has to be cut for this run to succeed.
    const QString longOut = QStringLiteral("out/") + QString(250, QLatin1Char('h')) + QStringLiteral(".h");
    QTest::newRow("output name of the longest length a directory allows")
        << Edits{} << kShaders << longOut << longOut << Launch::Plain << 0 << QByteArray() << 9 << Header::Golden
        << Substitutions{};
    // A notice that cannot be printed is dropped; the run goes on and its
    // outputs are written.
    QTest::newRow("standard output a pipe nobody reads")
        << Edits{} << kShaders << kOut << kOut << Launch::ReaderGone
        << 0 << QByteArray() << 0 << Header::Golden << Substitutions{};
    // The lost notices must not hide the real outcome: the error still arrives on standard error
    // and the status is 1. The count of notices is 0 because nobody is there to receive them.
    QTest::newRow("standard output a pipe nobody reads, failing run")
        << Edits{edit(Edit::Write, rewindGlslpPath)} << kShaders << kOut << kOut << Launch::ReaderGone << 1
        << QByteArray("passbake: preset 'rewind' ownParams union {lineNoise;noiseAmount;smear;tapeSpeed;wiggle} "
                      "does not match its .glslp parameters= list {}\n")
        << 0 << Header::Previous << Substitutions{};
    // When the header itself goes to standard output, the notices move to standard error, so they
    // stand there before the error. Unlike a lost notice, a lost output fails the run. The path is
    // absolute, and run() passes it on unchanged.
    QTest::newRow("--out /dev/stdout, a pipe nobody reads")
        << Edits{} << kShaders << QStringLiteral("/dev/stdout") << kOut << Launch::ReaderGone << 1
        << testsupport::retiredNotices(9) + "passbake: failed to write '/dev/stdout'\n" << 0 << Header::Previous
        << Substitutions{};
    // Both runs have to succeed, and each writes the same bytes, so the header is the golden one
    // whichever commits last.
    QTest::newRow("two runs racing on one output path")
        << Edits{} << kShaders << kOut << kOut << Launch::Racing
        << 0 << QByteArray() << 9 << Header::Golden << Substitutions{};
}

// A row of run_data as a run of the harness: the checked path holds what the
// row says, and every other path stays as it was.
void BadInputTest::run()
{
    QFETCH(Edits, edits);
    QFETCH(QString, shadersArg);
    QFETCH(QString, outArg);
    QFETCH(QString, checkedPath);
    QFETCH(Launch, launch);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(int, notices);
    QFETCH(Header, header);
    QFETCH(Substitutions, goldenChanges);

    // filePath puts "@WORK@/" before a relative path and returns an absolute one such as
    // /dev/stdout unchanged. The harness knows the real directory only once the run begins and
    // fills in the mark then.
    const QDir workDir(QStringLiteral("@WORK@"));
    testsupport::RunCase run;
    run.edits = edits;
    run.arguments = {QStringLiteral("--shaders-dir"), workDir.filePath(shadersArg), QStringLiteral("--out"),
                     workDir.filePath(outArg)};
    run.launch = launch;
    run.status = status;
    run.standardError = standardError;
    run.notices = notices;
    // Bytes written to a FIFO never stand in the work directory, so they are compared with what
    // the reader got. In the other cases the checked path is entered in changes with its whole
    // content, with the earlier header for a run that must leave it, or with the mark for an
    // absent path. Paths that are not entered must be as they were.
    if (header == Header::Golden && launch == Launch::FifoReader)
        run.fifoBytes = expectedGolden(goldenChanges);
    else if (header == Header::Golden)
        run.changes.insert(checkedPath, expectedGolden(goldenChanges));
    else
        run.changes.insert(checkedPath, header == Header::Previous ? kPreviousHeader : testsupport::kAbsentMark);
    testsupport::checkRun(run);
}

// Rows that need more than a shader tree and an output path: other outputs,
// outputs that name one file, and faults injected into the system calls. A row
// compares the whole work directory afterwards with what it held before: only
// the paths in changes may differ, and a failed run changes nothing at all.
void BadInputTest::outputs_data()
{
    // The columns of a row. The raw argument is for bytes that no QString can hold, and it
    // completes an option left open at the end of arguments. Faults are environment settings of
    // the form NAME=value, such as PASSBAKE_FAIL_OPEN=path. Empty changes mean that the run must
    // leave the whole directory alone.
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QStringList>("arguments"); // @WORK@ stands for the work directory, links resolved
    QTest::addColumn<QByteArray>("rawArgument");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<int>("notices");
    QTest::addColumn<Changes>("changes"); // "@GOLDEN@" the sample header, "@FILE@" any file

    const QString shaders = QStringLiteral("@WORK@/shaders");
    const QString out = QStringLiteral("@WORK@/") + kOut;
    // The plain, valid command. A row adds options to it, so that only what it adds can explain a
    // different outcome; rows about --out itself write their own list.
    const QStringList base = {QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), out};
    const QByteArray outLabel = "--out '@WORK@/" + kOut.toUtf8() + "'";
    const QStringList noFaults;
    const Changes none;
    // The order of the two names is part of the expected text: --out comes before --depfile, and
    // either of them before a picture or an input. Each is quoted as it was given and not in its
    // resolved form.
    const auto sameFile = [](const QByteArray &first, const QByteArray &second) {
        return "passbake: " + first + " and " + second + " name the same file\n";
    };

    // Outputs that name one file, or a file the run reads.
    QTest::newRow("--depfile names --out")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), out} << QByteArray() << noFaults << 1
        << sameFile(outLabel, "--depfile '@WORK@/" + kOut.toUtf8() + "'") << 9 << none;
    // The two spellings are equal only once the dots are resolved, but the message shows the
    // argument as typed.
    QTest::newRow("--depfile names --out with dots")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/../out/./RenderGraphManifest.h")}
        << QByteArray() << noFaults << 1
        << sameFile(outLabel, "--depfile '@WORK@/out/../out/./RenderGraphManifest.h'") << 9 << none;
    // The relative path is read from the run's current directory, which is the work directory.
    QTest::newRow("--depfile names --out in relative form")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), kOut} << QByteArray() << noFaults << 1
        << sameFile(outLabel, "--depfile '" + kOut.toUtf8() + "'") << 9 << none;
    // Following the link leads to the header. If only the arguments were compared, the depfile
    // would be written over the header just made.
    QTest::newRow("--depfile is a symbolic link to --out")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/link.d"), "RenderGraphManifest.h")}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/link.d")} << QByteArray()
        << noFaults << 1 << sameFile(outLabel, "--depfile '@WORK@/out/link.d'") << 9 << none;
    // Two hard links are two equal names of one file and no path resolution leads from one to the
    // other. Only the identity of the file in the file system shows it.
    QTest::newRow("--depfile is a hard link to --out")
        << Edits{edit(Edit::HardLink, QStringLiteral("out/hard.d"), kOut.toUtf8())}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/hard.d")} << QByteArray()
        << noFaults << 1 << sameFile(outLabel, "--depfile '@WORK@/out/hard.d'") << 9 << none;
    // The graph directory does not exist yet, so neither does the picture. The clash has to be
    // found from the names the run is about to write, <graph-dir>/<preset>.dot.
    QTest::newRow("--out is one of the pictures")
        << Edits{}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/g/stock.dot"),
                       QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/g")}
        << QByteArray() << noFaults << 1
        << sameFile("--out '@WORK@/g/stock.dot'", "the picture '@WORK@/g/stock.dot'") << 9 << none;
    // Writing here would replace a source with the header made from it. One path is relative and
    // the other absolute, and they still have to be found equal.
    QTest::newRow("--out names a .glslp the run reads")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("shaders/rewind.glslp")}
        << QByteArray() << noFaults << 1
        << sameFile("--out 'shaders/rewind.glslp'", "the input '@WORK@/shaders/rewind.glslp'") << 9 << none;
    // The same protection for a component source and the depfile. The path is listed once as the
    // output and once as the input, in the same spelling.
    QTest::newRow("--depfile names a component source")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), shaders + QStringLiteral("/vulkan/components/stock.slang")}
        << QByteArray() << noFaults << 1
        << sameFile("--depfile '@WORK@/shaders/vulkan/components/stock.slang'",
                    "the input '@WORK@/shaders/vulkan/components/stock.slang'")
        << 9 << none;
    // The picture's name is a link that exists beforehand and leads to a .frag. It shows that
    // pictures, whose names the run makes up itself, are followed like paths from the command
    // line.
    QTest::newRow("a picture names a fragment-only source")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("g")),
                 edit(Edit::SymLink, QStringLiteral("g/gc-player-signal.dot"),
                      "../shaders/vulkan/components/gc-player-signal.frag")}
        << base + QStringList{QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/g")} << QByteArray() << noFaults << 1
        << sameFile("the picture '@WORK@/g/gc-player-signal.dot'",
                    "the input '@WORK@/shaders/vulkan/components/gc-player-signal.frag'")
        << 9 << none;
    // A ".." after a link to a directory climbs from where the link leads, as
    // the kernel reads it: la/.. is b, not the work directory.
    const Edits linkIntoB{edit(Edit::MakeDirectory, QStringLiteral("b/c")),
                          edit(Edit::SymLink, QStringLiteral("la"), "b/c")};
    // Neither file exists, so identity cannot help, and the paths must be resolved as the kernel
    // would. Striking "la/.." out of the text would give @WORK@/x.h, which differs from
    // @WORK@/b/x.h, and the clash would be missed.
    QTest::newRow("new --out and --depfile one file through '..' after a link")
        << linkIntoB
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/la/../x.h"),
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/b/x.h")}
        << QByteArray() << noFaults << 1
        << sameFile("--out '@WORK@/la/../x.h'", "--depfile '@WORK@/b/x.h'") << 9 << none;
    // The link leads to shaders/vulkan, so the step up from it is shaders. The preset is retired,
    // which means that its .glslp is absent, and that absence is something the run has read.
    QTest::newRow("--out names the .glslp of a retired preset through '..' after a link")
        << Edits{edit(Edit::SymLink, QStringLiteral("lk"), "shaders/vulkan")}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"),
                       QStringLiteral("@WORK@/lk/../crt-pvm.glslp")}
        << QByteArray() << noFaults << 1
        << sameFile("--out '@WORK@/lk/../crt-pvm.glslp'", "the input '@WORK@/shaders/crt-pvm.glslp'") << 9 << none;
    // The target "la/../x.h" leads through la into b/c and one step up to b. The expected change
    // is b/x.h, with nothing at x.h in the work directory; resolving the link by its text would
    // put the header there.
    QTest::newRow("--out a link whose target climbs out of a link: the file the kernel names is written")
        << linkIntoB + Edits{edit(Edit::SymLink, QStringLiteral("link.h"), "la/../x.h")}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/link.h")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9 << Changes{{QStringLiteral("b/x.h"), "@GOLDEN@"}};
    // Both outputs are new, and one is reached through a link whose target needs the same care.
    // The clash shows only after both steps are resolved.
    QTest::newRow("--depfile a link whose target climbs out of a link names the new --out")
        << linkIntoB + Edits{edit(Edit::SymLink, QStringLiteral("link.d"), "la/../x.h")}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/b/x.h"),
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/link.d")}
        << QByteArray() << noFaults << 1 << sameFile("--out '@WORK@/b/x.h'", "--depfile '@WORK@/link.d'") << 9
        << none;
    // The directory g is missing below b, so the part that exists has to be resolved through the
    // link and the missing part added to it.
    QTest::newRow("--out one of the pictures of a graph directory still to be made through '..' after a link")
        << linkIntoB
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"),
                       QStringLiteral("@WORK@/b/g/stock.dot"), QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/la/../g")}
        << QByteArray() << noFaults << 1
        << sameFile("--out '@WORK@/b/g/stock.dot'", "the picture '@WORK@/la/../g/stock.dot'") << 9 << none;

    // Win32 reads a path by its spelling before any file system sees it: a
    // trailing dot or space goes, and so does a dot that ends a directory's
    // name. Elsewhere these are names of their own.
    QTest::newRow("--out with a trailing dot and --depfile without")
        << Edits{}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/out/x.h."),
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/x.h")}
        << QByteArray() << noFaults << (onWindows() ? 1 : 0)
        << (onWindows() ? sameFile("--out '@WORK@/out/x.h.'", "--depfile '@WORK@/out/x.h'") : QByteArray()) << 9
        << (onWindows() ? none : Changes{{QStringLiteral("out/x.h."), "@GOLDEN@"}, {QStringLiteral("out/x.h"), "@FILE@"}});
    // Two rules of Windows apply together: the trailing space is dropped and the case of letters
    // is ignored, which makes both arguments one file. Elsewhere the space alone keeps them apart,
    // and both files are written.
    QTest::newRow("--depfile with a trailing space and --out without, in another case")
        << Edits{}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/out/X.H"),
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/x.h ")}
        << QByteArray() << noFaults << (onWindows() ? 1 : 0)
        << (onWindows() ? sameFile("--out '@WORK@/out/X.H'", "--depfile '@WORK@/out/x.h '") : QByteArray()) << 9
        << (onWindows() ? none : Changes{{QStringLiteral("out/X.H"), "@GOLDEN@"}, {QStringLiteral("out/x.h "), "@FILE@"}});
    // The status is 1 everywhere but for different reasons. Windows reads "sub." as the directory
    // sub, where both outputs meet. Elsewhere "sub." is another directory, which does not exist,
    // so the header cannot be opened.
    QTest::newRow("--out in a directory named with a trailing dot")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("sub"))}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/sub./y.h"),
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/sub/y.h")}
        << QByteArray() << noFaults << 1
        << (onWindows() ? sameFile("--out '@WORK@/sub./y.h'", "--depfile '@WORK@/sub/y.h'")
                        : QByteArray("passbake: failed to open '@WORK@/sub./y.h' for writing\n"))
        << 9 << none;
    // On Windows both dots go, and what remains is the .slang whose absence made the run take the
    // .frag. Elsewhere it is a new file with an odd name, written beside the sources.
    const QString slangOfFrag = shaders + QStringLiteral("/vulkan/components/gc-player-signal.slang..");
    QTest::newRow("--depfile the .slang a fragment-only component lacks, with two trailing dots")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), slangOfFrag} << QByteArray() << noFaults
        << (onWindows() ? 1 : 0)
        << (onWindows() ? sameFile("--depfile '" + slangOfFrag.toUtf8() + "'",
                                   "the input '@WORK@/shaders/vulkan/components/gc-player-signal.slang'")
                        : QByteArray())
        << 9
        << (onWindows() ? none
                        : Changes{{kOut, "@GOLDEN@"},
                                  {QStringLiteral("shaders/vulkan/components/gc-player-signal.slang.."), "@FILE@"}});

    // Win32 opens a name it keeps for a device as that device, whatever its
    // extension: the header would never be written. Elsewhere it is a file.
    const QList<QPair<QString, const char *>> deviceNames = {
        {QStringLiteral("aux.h"), "AUX"},          {QStringLiteral("nul.h"), "NUL"},
        {QStringLiteral("com1.h"), "COM1"},        {QStringLiteral("Con.Manifest.h"), "CON"},
        {QStringLiteral("LPT9.h."), "LPT9"},       {QStringLiteral("prn .h"), "PRN"},
        {QStringLiteral("cOm\u00b3.h"), "COM\u00b3"},
    };
    // The names cover what decides a match: the case of the letters does not count, text after the
    // first dot does not, a trailing dot does not, nor a space before the dot, and a superscript
    // digit counts as a digit of COM. The message gives the device in capitals, whatever the
    // argument's spelling.
    for (const auto &device : deviceNames) {
        const QString path = QStringLiteral("out/") + device.first;
        QTest::addRow("--out %s", qPrintable(device.first))
            << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"),
                                      QStringLiteral("@WORK@/") + path}
            << QByteArray() << noFaults << (onWindows() ? 1 : 0)
            << (onWindows() ? "passbake: --out '@WORK@/" + path.toUtf8()
                                  + "' is a name Windows reserves for the device " + QByteArray(device.second)
                                  + ", with any extension\n"
                            : QByteArray())
            << 9 << (onWindows() ? none : Changes{{path, "@GOLDEN@"}});
    }
    // The rule covers --depfile as well. The header would be writable, but it stays unwritten,
    // because the outputs are checked before the first one is made.
    QTest::newRow("--depfile NUL.d")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/NUL.d")} << QByteArray()
        << noFaults << (onWindows() ? 1 : 0)
        << (onWindows() ? QByteArray("passbake: --depfile '@WORK@/out/NUL.d' is a name Windows reserves for the "
                                     "device NUL, with any extension\n")
                        : QByteArray())
        << 9 << (onWindows() ? none : Changes{{kOut, "@GOLDEN@"}, {QStringLiteral("out/NUL.d"), "@FILE@"}});
    // Names that only begin like a device's are files everywhere.
    QTest::newRow("--depfile named as a device's name begins")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/auxiliary.d")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9
        << Changes{{kOut, "@GOLDEN@"}, {QStringLiteral("out/auxiliary.d"), "@FILE@"}};
    // The header and one picture for each preset are the only expected differences. Since the
    // harness compares every path, the list also states that no shader source is touched or
    // removed.
    Changes picturesInShaders{{kOut, "@GOLDEN@"}};
    for (const QString &name : presetNames())
        picturesInShaders.insert(QStringLiteral("shaders/%1.dot").arg(name), "@FILE@");
    QTest::newRow("--graph-dir is the shaders directory, whose other files stay")
        << Edits{} << base + QStringList{QStringLiteral("--graph-dir"), shaders} << QByteArray() << noFaults << 0
        << QByteArray() << 9 << picturesInShaders;

    // An argument the run skips is named on standard error; the run goes on
    // as without it, and nothing it asked for is made.
    const auto warning = [](const QByteArray &text) { return "passbake: warning: " + text + '\n'; };
    // The only change in the rows below. That no spv or g directory turns up is checked by its not
    // being listed.
    const Changes golden{{kOut, "@GOLDEN@"}};
    // The suggestion exchanges the underscore for a dash. The value after the option is skipped
    // with it and gets no warning of its own.
    QTest::newRow("misspelt --spirv-dir")
        << Edits{} << base + QStringList{QStringLiteral("--spirv_dir"), QStringLiteral("@WORK@/spv")} << QByteArray()
        << noFaults << 0 << warning("ignoring unknown option '--spirv_dir' (did you mean '--spirv-dir'?)") << 9
        << golden;
    // Options take their value as the next argument. The suggestion splits the argument at the
    // equals sign into the form that works.
    QTest::newRow("--graph-dir with its value joined")
        << Edits{} << base + QStringList{QStringLiteral("--graph-dir=@WORK@/g")} << QByteArray() << noFaults << 0
        << warning("ignoring unknown option '--graph-dir=@WORK@/g' (did you mean '--graph-dir @WORK@/g'?)") << 9
        << golden;
    // An option at the very end has nothing to take as its value, and the run goes on without a
    // depfile. An empty value, two rows further down, is an error instead.
    QTest::newRow("trailing --depfile")
        << Edits{} << base + QStringList{QStringLiteral("--depfile")} << QByteArray() << noFaults << 0
        << warning("ignoring option '--depfile' at the end, which has no value") << 9 << golden;
    // A word that does not begin as an option and does not follow one is passed over and named. It
    // is not taken for an output, so out/m.d is not written.
    QTest::newRow("stray word")
        << Edits{} << base + QStringList{QStringLiteral("out/m.d")} << QByteArray() << noFaults << 0
        << warning("ignoring argument 'out/m.d', which is no option") << 9 << golden;
    // An empty value was given on purpose or by an unset variable in a build script, and it stops
    // the run before any preset is gathered, hence 0 notices.
    QTest::newRow("empty --spirv-dir")
        << Edits{} << base + QStringList{QStringLiteral("--spirv-dir"), QString()} << QByteArray() << noFaults << 1
        << QByteArray("passbake: the value of --spirv-dir is empty\n") << 0 << none;
    // The gcc form writes "error:" after the tool's name when there is no file to point to. It
    // applies although --diagnostics stands after the argument that fails.
    QTest::newRow("empty --depfile, gcc form")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QString(), QStringLiteral("--diagnostics"),
                                         QStringLiteral("gcc")}
        << QByteArray() << noFaults << 1 << QByteArray("passbake: error: the value of --depfile is empty\n") << 0
        << none;
    // In a value's place, -h, --help and --version are the value.
    QTest::newRow("--out -h and --depfile --version")
        << Edits{}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("-h"),
                       QStringLiteral("--depfile"), QStringLiteral("--version")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9
        << Changes{{QStringLiteral("-h"), "@GOLDEN@"}, {QStringLiteral("--version"), "@FILE@"}};
    // The row above has such words behind a complete --shaders-dir; here the option comes first.
    // The help must not be printed in either order, and the file is called "--help".
    QTest::newRow("--out --help")
        << Edits{} << QStringList{QStringLiteral("--out"), QStringLiteral("--help"), QStringLiteral("--shaders-dir"), shaders}
        << QByteArray() << noFaults << 0 << QByteArray() << 9 << Changes{{QStringLiteral("--help"), "@GOLDEN@"}};
    // A "%1" or "%2" in a path is the path's, in the gcc form's place too.
    const QString percentShaders = QStringLiteral("sh%2Fade%1");
    const QByteArray percentSource = "@WORK@/sh%2Fade%1/vulkan/components/scalefx-pass1.slang";
    // The path goes into messages that are themselves built with numbered places. Filled in one
    // after another, a "%1" that came with the path would be replaced by the next value and the
    // path would be shown wrongly.
    QTest::newRow("shaders directory holding %2 and %1, gcc form")
        << Edits{edit(Edit::Move, kShaders, percentShaders.toUtf8()),
                 edit(Edit::Append, percentShaders + QStringLiteral("/vulkan/components/scalefx-pass1.slang"),
                      "//! input scalefx_metrik\n")}
        << QStringList{QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/") + percentShaders,
                       QStringLiteral("--out"), out, QStringLiteral("--diagnostics"), QStringLiteral("gcc")}
        << QByteArray() << noFaults << 1
        << percentSource + ":44:11: error: preset 'no-pixels' pass 2 ('scalefx-pass1') declares //! input "
               "scalefx_metrik but no earlier pass carries that alias (" + percentSource + ")\n" + percentSource
               + ":44:11: note: the earlier passes carry: scalefx_metric, scalefx_source\n"
        << 9 << none;

    // Paths every platform can spell.
    QTest::newRow("--out is the null device")
        << Edits{}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"),
                       onWindows() ? QStringLiteral("NUL") : QStringLiteral("/dev/null")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9 << none;
    // Letters of two alphabets in one name, so that no single 8-bit code page for one of them can
    // spell it.
    const QString cyrillicOut = QStringLiteral("out/\u0412\u044b\u0432\u043e\u0434 \u03a9.h");
    // The edit takes the new name as UTF-8 bytes and the argument has it in escapes; the two spell
    // the same name and must be changed together.
    QTest::newRow("shaders directory and --out in letters outside the ANSI code page")
        << Edits{edit(Edit::Move, kShaders, "\xd1\x88\xd0\xb5\xd0\xb9\xd0\xb4\xd0\xb5\xd1\x80\xd1\x8b \xce\xa9")}
        << QStringList{QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/\u0448\u0435\u0439\u0434\u0435\u0440\u044b \u03a9"),
                       QStringLiteral("--out"), QStringLiteral("@WORK@/") + cyrillicOut}
        << QByteArray() << noFaults << 0 << QByteArray() << 9 << Changes{{cyrillicOut, "@GOLDEN@"}};
    // A path whose absence decided the run is no output either: the next
    // run would read what this one wrote there.
    QTest::newRow("--out names the .glslp of a retired preset")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), shaders + QStringLiteral("/crt-pvm.glslp")}
        << QByteArray() << noFaults << 1
        << sameFile("--out '@WORK@/shaders/crt-pvm.glslp'", "the input '@WORK@/shaders/crt-pvm.glslp'") << 9 << none;
    // The pass was built from the .frag because this file is missing. If the depfile were written
    // there, the next run would find a .slang and read a dependency list as shader code.
    QTest::newRow("--depfile names the .slang a fragment-only component lacks")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), shaders + QStringLiteral("/vulkan/components/gc-player-signal.slang")}
        << QByteArray() << noFaults << 1
        << sameFile("--depfile '@WORK@/shaders/vulkan/components/gc-player-signal.slang'",
                    "the input '@WORK@/shaders/vulkan/components/gc-player-signal.slang'")
        << 9 << none;
    // The link leads to a file that does not exist, and the name it leads to is one whose absence
    // marks the preset as retired. Writing the picture through the link would create it.
    QTest::newRow("a picture names the .glslp of a retired preset through a link")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("g")),
                 edit(Edit::SymLink, QStringLiteral("g/crt-bw.dot"), "../shaders/crt-bw.glslp")}
        << base + QStringList{QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/g")} << QByteArray() << noFaults << 1
        << sameFile("the picture '@WORK@/g/crt-bw.dot'", "the input '@WORK@/shaders/crt-bw.glslp'") << 9 << none;

    // The depfile is UTF-8 on every platform, as Make and Ninja read it.
    const QByteArray emojiShaders = "shaders-\xf0\x9f\x98\x80-\xd0\xb6";
    // The depfile is compared byte for byte here, where most rows only ask that one is there. The
    // shaders directory is given as a relative path so that the inputs are listed as in the golden
    // file, and the target is set to the golden one.
    QTest::newRow("depfile naming letters outside the ANSI code page")
        << Edits{edit(Edit::Move, kShaders, emojiShaders)}
        << QStringList{QStringLiteral("--shaders-dir"), QString::fromUtf8(emojiShaders), QStringLiteral("--out"), out,
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d"), QStringLiteral("--depfile-target"),
                       QStringLiteral("generated/RenderGraphManifest.h")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9
        << Changes{{kOut, "@GOLDEN@"}, {QStringLiteral("out/m.d"), goldenDepfileOf(emojiShaders)}};

    // What a killed run leaves beside the outputs is the run's by its name,
    // and the next run on those directories removes it; files of any other
    // name, and those in other directories, stay.
    Edits leftovers{
        edit(Edit::Write, QStringLiteral("out/.passbake-RenderGraphManifest.h.Ab12Cd.tmp"), "// half a header"),
        edit(Edit::Write, QStringLiteral("out/.passbake-RenderGraphManifest.h.q9Z8y7.tmp"), kPreviousHeader),
        edit(Edit::Write, QStringLiteral("out/.passbake-m.d.X1y2Z3.tmp"), "t: \\\n"),
        edit(Edit::Write, QStringLiteral("out/.passbake-.Ab12Cd.tmp"), "a name cut to nothing\n"),
        edit(Edit::Write, QStringLiteral("out/.passbake.lock")),
        edit(Edit::Write, QStringLiteral("g/.passbake-stock.dot.Zz00aa.tmp"), "digraph"),
        edit(Edit::Write, QStringLiteral("out/.passbake-notes.txt"), "not the run's\n"),
        edit(Edit::Write, QStringLiteral("out/RenderGraphManifest.h.Ab12Cd"), "not the run's\n"),
        edit(Edit::Write, QStringLiteral("out/.passbake-m.d.Ab12C.tmp"), "not the run's\n"),
        edit(Edit::Write, QStringLiteral("out/.passbake-m.d.Ab_2Cd.tmp"), "not the run's\n"),
        edit(Edit::Write, QStringLiteral("shaders/.passbake-rewind.glslp.Ab12Cd.tmp"), "not in an output's directory\n"),
    };
    // What is listed as absent is what the run has to clean up. Just as important is what is
    // missing from the list: the .txt file, the name without the prefix, the ones with five
    // characters and with an underscore, and the file below shaders, none of which may go.
    Changes cleaned{{kOut, "@GOLDEN@"},
                    {QStringLiteral("out/m.d"), "@FILE@"},
                    {QStringLiteral("out/.passbake-RenderGraphManifest.h.Ab12Cd.tmp"), "@ABSENT@"},
                    {QStringLiteral("out/.passbake-RenderGraphManifest.h.q9Z8y7.tmp"), "@ABSENT@"},
                    {QStringLiteral("out/.passbake-m.d.X1y2Z3.tmp"), "@ABSENT@"},
                    {QStringLiteral("out/.passbake-.Ab12Cd.tmp"), "@ABSENT@"},
                    {QStringLiteral("out/.passbake.lock"), "@ABSENT@"},
                    {QStringLiteral("g/.passbake-stock.dot.Zz00aa.tmp"), "@ABSENT@"}};
    // The leftovers in g are removed only because --graph-dir makes it a directory of this run;
    // the pictures are written there at the same time.
    for (const QString &name : presetNames())
        cleaned.insert(QStringLiteral("g/%1.dot").arg(name), "@FILE@");
    QTest::newRow("a killed run's temporary files, second names and lock are removed")
        << leftovers
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d"), QStringLiteral("--graph-dir"),
                              QStringLiteral("@WORK@/g")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9 << cleaned;
    // Removed by a run that fails too: they are no outputs.
    QTest::newRow("leftovers beside the header are removed by a failing run, those of the pictures stay")
        << leftovers << base << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_FSYNC=") + out} << 1
        << "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n" << 9
        << Changes{{QStringLiteral("out/.passbake-RenderGraphManifest.h.Ab12Cd.tmp"), "@ABSENT@"},
                   {QStringLiteral("out/.passbake-RenderGraphManifest.h.q9Z8y7.tmp"), "@ABSENT@"},
                   {QStringLiteral("out/.passbake-m.d.X1y2Z3.tmp"), "@ABSENT@"},
                   {QStringLiteral("out/.passbake-.Ab12Cd.tmp"), "@ABSENT@"},
                   {QStringLiteral("out/.passbake.lock"), "@ABSENT@"}};
    // The output's own name fits the pattern for leftovers. It must be exempt from the cleaning,
    // since this run fails and has to leave the earlier depfile with its bytes.
    QTest::newRow("an output named as a leftover keeps its bytes when the run fails")
        << Edits{edit(Edit::Write, QStringLiteral("out/.passbake-m.d.Ab12Cd.tmp"), "t: \\\n  an earlier depfile\n")}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/.passbake-m.d.Ab12Cd.tmp")}
        << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_FSYNC=") + out} << 1
        << "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n" << 9 << none;
    // The directory the system finds for the output: ".." climbs from where the link leads.
    QTest::newRow("leftovers are removed from the directory a '..' after a link leads to")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("b/c")), edit(Edit::SymLink, QStringLiteral("la"), "b/c"),
                 edit(Edit::Write, QStringLiteral("b/.passbake-x.h.Ab12Cd.tmp"), "// half a header"),
                 edit(Edit::Write, QStringLiteral(".passbake-x.h.Ab12Cd.tmp"), "not beside the output\n")}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/la/../x.h")}
        << QByteArray() << noFaults << 0 << QByteArray() << 9
        << Changes{{QStringLiteral("b/x.h"), "@GOLDEN@"}, {QStringLiteral("b/.passbake-x.h.Ab12Cd.tmp"), "@ABSENT@"}};
    // The name fits but the entry is a link, and only files are removed. The source it points to
    // must not be touched either.
    QTest::newRow("a symbolic link named as a leftover stays")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/.passbake-m.d.Ab12Cd.tmp"), "../shaders/rewind.glslp")}
        << base << QByteArray() << noFaults << 0 << QByteArray() << 9 << Changes{{kOut, "@GOLDEN@"}};

    // Paths that cannot be represented.
    QTest::newRow("--out that is no valid UTF-8")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out")}
        << QByteArray("@WORK@/out/\xff\xfe.h") << noFaults << 1
        << QByteArray("passbake: the value of --out is not valid in the local 8-bit encoding\n") << 0 << none;
    // The link's name is s followed by U+00FF, which is what the byte FF would mean in Latin-1.
    // Decoding the argument that way would find the directory and the run would succeed, so the
    // row shows that the invalid bytes are refused and not reinterpreted.
    QTest::newRow("--shaders-dir that is no valid UTF-8")
        << Edits{edit(Edit::SymLink, QStringLiteral("s\u00ff"), "shaders")}
        << QStringList{QStringLiteral("--out"), out, QStringLiteral("--shaders-dir")}
        << QByteArray("@WORK@/s\xff") << noFaults << 1
        << QByteArray("passbake: the value of --shaders-dir is not valid in the local 8-bit encoding\n") << 0 << none;
    // The gathering is finished when the depfile is put together, so the notices are out, but no
    // output has been written. The message shows the line feed as an escape and stays on one line.
    QTest::newRow("depfile target with a line feed")
        << Edits{}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d"), QStringLiteral("--depfile-target"), QStringLiteral("a\nb")}
        << QByteArray() << noFaults << 1
        << QByteArray("passbake: the depfile cannot name 'a\\nb': a line feed has no spelling there\n") << 9 << none;
    // Here the line feed comes in with the shaders directory and so is part of every input's path.
    // The message names one of them in full.
    QTest::newRow("depfile input with a line feed")
        << Edits{edit(Edit::SymLink, QStringLiteral("line\nfeed"), "shaders")}
        << QStringList{QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/line\nfeed"), QStringLiteral("--out"), out,
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")}
        << QByteArray() << noFaults << 1
        << QByteArray("passbake: the depfile cannot name '@WORK@/line\\nfeed/vulkan/components/gc-player-signal.frag': "
                      "a line feed has no spelling there\n")
        << 9 << none;

    // A depfile has an escape for a space but none for a tab, so a target with one cannot be
    // passed on correctly and the run refuses.
    QTest::newRow("depfile target with a tab")
        << Edits{}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d"), QStringLiteral("--depfile-target"), QStringLiteral("a\tb")}
        << QByteArray() << noFaults << 1
        << QByteArray("passbake: the depfile cannot name 'a\\tb': a tab has no spelling there\n") << 9 << none;
    // The same refusal for a carriage return. The link lets the sources be reached under the odd
    // name while the real directory keeps its own.
    QTest::newRow("depfile input with a carriage return")
        << Edits{edit(Edit::SymLink, QStringLiteral("carriage\rreturn"), "shaders")}
        << QStringList{QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/carriage\rreturn"), QStringLiteral("--out"), out,
                       QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")}
        << QByteArray() << noFaults << 1
        << QByteArray("passbake: the depfile cannot name '@WORK@/carriage\\rreturn/vulkan/components/gc-player-signal.frag': "
                      "a carriage return has no spelling there\n")
        << 9 << none;

    // A replaced output gets its bytes through a new file renamed over it,
    // which takes the permission bits of the file it replaces; a new output
    // gets those of any new file.
    QTest::newRow("a replaced header and depfile keep their permission bits")
        << Edits{edit(Edit::SetPermissions, kOut, "640"), edit(Edit::Write, QStringLiteral("out/m.d"), "old\n"),
                 edit(Edit::SetPermissions, QStringLiteral("out/m.d"), "755")}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")} << QByteArray()
        << noFaults << 0 << QByteArray() << 9 << Changes{{kOut, "@GOLDEN@"}, {QStringLiteral("out/m.d"), "@FILE@"}};
    // The edit takes the earlier header away, so that both outputs are new and there are no bits
    // to take over.
    QTest::newRow("a new header and depfile get a new file's permission bits")
        << Edits{edit(Edit::Remove, kOut)}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")} << QByteArray()
        << noFaults << 0 << QByteArray() << 9 << Changes{{kOut, "@GOLDEN@"}, {QStringLiteral("out/m.d"), "@FILE@"}};

    // Faults injected into the system calls.
    const QByteArray padding = QByteArray("// padding that takes the file past its first read block\n").repeated(2000);
    // The padding line has 57 bytes, 114000 in all, so the file needs a second block of 64 KiB and
    // the error comes after text was already read. A reader that took an error for the end of the
    // file would go on with the first block and succeed.
    QTest::newRow("read error in a component source after its first block")
        << Edits{edit(Edit::Append, component("rewind"), padding)} << base << QByteArray()
        << QStringList{QStringLiteral("PASSBAKE_FAIL_READ=@WORK@/shaders/vulkan/components/rewind.slang")} << 1
        << QByteArray("passbake: preset 'rewind' pass 0 ('rewind') cannot read its source "
                      "@WORK@/shaders/vulkan/components/rewind.slang\n")
        << 9 << none;
    // Fifteen bytes 6000 times are 90000, again more than one block. The first block holds the
    // complete parameters line, so a cut-off file would pass the drift check.
    QTest::newRow("read error in a .glslp after its first block")
        << Edits{edit(Edit::Append, QStringLiteral("shaders/rewind.glslp"), QByteArray("# padding line\n").repeated(6000))}
        << base << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_READ=@WORK@/shaders/rewind.glslp")} << 1
        << QByteArray("passbake: preset 'rewind' cannot read its .glslp source @WORK@/shaders/rewind.glslp\n") << 9
        << none;
    // The file is there when the run looks for it and cannot be opened afterwards. The answer has
    // to be that it cannot be read, since "has no source" would be untrue.
    QTest::newRow("open of a component source fails after its existence was checked")
        << Edits{} << base << QByteArray()
        << QStringList{QStringLiteral("PASSBAKE_FAIL_OPEN=@WORK@/shaders/vulkan/components/rewind.slang")} << 1
        << QByteArray("passbake: preset 'rewind' pass 0 ('rewind') cannot read its source "
                      "@WORK@/shaders/vulkan/components/rewind.slang\n")
        << 9 << none;
    // For a .glslp the distinction matters more: an absent one means a retired preset and a
    // successful run, so a failed open must not be taken for absence.
    QTest::newRow("open of a .glslp fails after its existence was checked")
        << Edits{} << base << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_OPEN=@WORK@/shaders/rewind.glslp")}
        << 1 << QByteArray("passbake: preset 'rewind' cannot read its .glslp source @WORK@/shaders/rewind.glslp\n")
        << 9 << none;
    const QByteArray failedToWriteOut = "passbake: failed to write '@WORK@/" + kOut.toUtf8() + "'\n";
    // The flush happens on the temporary file, before the rename. The earlier header is therefore
    // still in place when it fails.
    QTest::newRow("fsync of the header fails")
        << Edits{} << base << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_FSYNC=") + out} << 1
        << failedToWriteOut << 9 << none;
    // Some file systems report a failed write only at close, so its result has to count as well.
    // The message is the one for a failed write.
    QTest::newRow("close of the header fails")
        << Edits{} << base << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_CLOSE=") + out} << 1
        << failedToWriteOut << 9 << none;
    // The header was complete by then, yet it may not appear. This holds only if all temporary
    // files are flushed before the first rename.
    QTest::newRow("fsync of the depfile fails, the header stays")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")} << QByteArray()
        << QStringList{QStringLiteral("PASSBAKE_FAIL_FSYNC=@WORK@/out/m.d")} << 1
        << QByteArray("passbake: failed to write '@WORK@/out/m.d'\n") << 9 << none;
    // Earlier pictures for every preset, so that each rename replaces something that may have to
    // be put back, and one file that is no picture to show that the directory's other content is
    // left alone.
    Edits oldPictures{edit(Edit::Write, QStringLiteral("g/notes.txt"), "not a picture\n")};
    for (const QString &name : presetNames())
        oldPictures.append(edit(Edit::Write, QStringLiteral("g/%1.dot").arg(name), "old picture\n"));
    // The command for the rows that roll back: header, pictures and depfile, in two directories.
    // The depfile is renamed last, so a fault there comes after everything else is in place.
    const QStringList withPictures = base + QStringList{QStringLiteral("--graph-dir"), QStringLiteral("@WORK@/g"),
                                                        QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/m.d")};
    // Bytes a text-mode copy would change: the restored header must hold them all.
    oldPictures.append(edit(Edit::Write, kOut, "// an earlier header\r\n\x1a after the byte that ends text on Windows\n"));
    // Each row that rolls back previous files runs a second time on a volume
    // without hard links, where the previous files are kept as copies: every
    // file comes back with its bytes, its permission bits and its
    // modification time all the same.
    const QString noHardLinks = QStringLiteral("PASSBAKE_NO_HARD_LINKS=1");
    // Adds a row twice, once as given and once with PASSBAKE_NO_HARD_LINKS added to its faults.
    // The expectation is the same for both: the old files come back whole and no path differs,
    // whichever way they were kept. The notices are fixed at 9, so the lambda suits only runs that
    // reach their outputs.
    const auto addRollBackRows = [&](const char *name, const Edits &edits, const QStringList &arguments,
                                     const QStringList &faults, int status, const QByteArray &error) {
        QTest::newRow(name) << edits << arguments << QByteArray() << faults << status << error << 9 << none;
        QTest::newRow(qPrintable(QLatin1String(name) + QLatin1String(", without hard links")))
            << edits << arguments << QByteArray() << faults + QStringList{noHardLinks} << status << error << 9
            << none;
    };
    // Six pictures have been renamed when this one fails, so there is something to undo, and more
    // outputs are still waiting and must be dropped.
    addRollBackRows("rename of the seventh picture fails: every file is put back", oldPictures, withPictures,
                    {QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/g/crt-consumer.dot")}, 1,
                    "passbake: failed to write '@WORK@/g/crt-consumer.dot'\n");
    // The worst point for undoing: every other output is already replaced.
    addRollBackRows("rename of the depfile fails: the header and pictures are put back", oldPictures, withPictures,
                    {QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/out/m.d")}, 1,
                    "passbake: failed to write '@WORK@/out/m.d'\n");
    // A copy is a new file and does not carry the old one's permission bits by itself, while a
    // hard link is the old file. The bits are set to 640 so that a copy with the usual bits of a
    // new file would be noticed.
    QTest::newRow("rename of the depfile fails without hard links: the header keeps its permission bits")
        << oldPictures + Edits{edit(Edit::SetPermissions, kOut, "640")} << withPictures << QByteArray()
        << QStringList{QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/out/m.d"), noHardLinks} << 1
        << QByteArray("passbake: failed to write '@WORK@/out/m.d'\n") << 9 << none;

    // A signal raised at one step of the output commit: whatever was already
    // renamed is put back, no temporary file or second name stays, and the
    // status is the one a shell gives a command the signal ended.
    const QByteArray interrupted = "passbake: interrupted; every output is as it was\n";
    // The setting takes the signal's number, and the other fault in the row says at which call it
    // is raised. The expected status is 128 plus the number: 130 for SIGINT, 2; 143 for SIGTERM,
    // 15; 129 for SIGHUP, 1.
    const QString raise = QStringLiteral("PASSBAKE_RAISE=");
    addRollBackRows("SIGINT at the rename of the seventh picture", oldPictures, withPictures,
                    {raise + QStringLiteral("2"), QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/g/crt-consumer.dot")},
                    130, interrupted);
    addRollBackRows("SIGTERM at the rename of the depfile, the last one", oldPictures, withPictures,
                    {raise + QStringLiteral("15"), QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/out/m.d")}, 143,
                    interrupted);
    addRollBackRows("SIGHUP at the fsync of the depfile's temporary file", oldPictures, withPictures,
                    {raise + QStringLiteral("1"), QStringLiteral("PASSBAKE_FAIL_FSYNC=@WORK@/out/m.d")}, 129,
                    interrupted);
    // Neither output existed, so there is nothing to put back and the new files have to go. The
    // directory comes from an edit and stays, empty.
    QTest::newRow("SIGTERM at the rename of the header, into new files")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("new"))} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"),
                                  QStringLiteral("@WORK@/new/m.h"), QStringLiteral("--depfile"), QStringLiteral("@WORK@/new/m.d")}
        << QByteArray() << QStringList{raise + QStringLiteral("15"), QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/new/m.h")}
        << 143 << interrupted << 9 << none;
    // Bytes sent to a device cannot be taken back. The row has the signal arrive at the header's
    // rename, and the promise in the message then holds only if the device has not been written
    // yet.
    addRollBackRows("SIGINT at the rename of the header before a device written in place", Edits{},
                    base + QStringList{QStringLiteral("--depfile"), QStringLiteral("/dev/null")},
                    {raise + QStringLiteral("2"), QStringLiteral("PASSBAKE_FAIL_RENAME=") + out}, 130, interrupted);
    // The signal comes while presets are still being gathered. The notices are printed after that,
    // so there are none.
    QTest::newRow("SIGTERM while the sources are read: no notice, nothing written")
        << Edits{} << base << QByteArray()
        << QStringList{raise + QStringLiteral("15"), QStringLiteral("PASSBAKE_FAIL_OPEN=@WORK@/shaders/rewind.glslp")}
        << 143 << interrupted << 0 << none;
    // With no file to point to, the message gets only the word "error:" after the tool's name; the
    // status does not depend on the form.
    addRollBackRows("SIGINT at the rename of the header, gcc form", Edits{},
                    base + QStringList{QStringLiteral("--diagnostics"), QStringLiteral("gcc")},
                    {raise + QStringLiteral("2"), QStringLiteral("PASSBAKE_FAIL_RENAME=") + out}, 130,
                    "passbake: error: interrupted; every output is as it was\n");

    // Why an output failed, in the gcc form only, as strerror spells it.
    const QStringList gcc = {QStringLiteral("--diagnostics"), QStringLiteral("gcc")};
    // The last part of the path has 302 characters, more than the 255 that common file systems
    // accept, so the system refuses the name itself.
    const QString longName = QStringLiteral("@WORK@/out/") + QString(300, QLatin1Char('h')) + QStringLiteral(".h");
    const QByteArray longNameBytes = longName.toUtf8();
    // The plain form keeps to one line and gives no reason. The row pairs with the next one, which
    // has the same failure in the other form.
    QTest::newRow("name too long, plain form: a failure to open")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), longName}
        << QByteArray() << noFaults << 1 << "passbake: failed to open '" + longNameBytes + "' for writing\n" << 9
        << none;
    // In the gcc form the path stands in front as the place of the error, and the system's reason
    // follows as a note with the same place.
    QTest::newRow("name too long, gcc form: File name too long")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), longName} + gcc
        << QByteArray() << noFaults << 1
        << longNameBytes + ": error: failed to open '" + longNameBytes + "' for writing\n" + longNameBytes
               + ": note: File name too long\n"
        << 9 << none;
    // /dev/full accepts the open and refuses every write, which gives a failed write without
    // filling a disk. As a device it is written in place and not replaced.
    QTest::newRow("--depfile /dev/full, plain form: no reason")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("/dev/full")} << QByteArray()
        << noFaults << 1 << QByteArray("passbake: failed to write '/dev/full'\n") << 9 << none;
    QTest::newRow("--depfile /dev/full, gcc form: No space left on device")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("/dev/full")} + gcc << QByteArray()
        << noFaults << 1
        << QByteArray("/dev/full: error: failed to write '/dev/full'\n/dev/full: note: No space left on device\n")
        << 9 << none;
    // For the depfile even a refused open is reported as a failure to write, while --out says
    // "failed to open". The note carries the difference.
    QTest::newRow("--depfile a device that refuses the open, gcc form: Permission denied")
        << Edits{} << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("/dev/null")} + gcc << QByteArray()
        << QStringList{QStringLiteral("PASSBAKE_FAIL_OPEN=/dev/null")} << 1
        << QByteArray("/dev/null: error: failed to write '/dev/null'\n/dev/null: note: Permission denied\n")
        << 9 << none;
    // The injected fault reports an input/output error, and the reason must be that of the call
    // that failed and not of some later call that reset it.
    QTest::newRow("fsync of the header fails, gcc form: Input/output error")
        << Edits{} << base + gcc << QByteArray() << QStringList{QStringLiteral("PASSBAKE_FAIL_FSYNC=") + out} << 1
        << "@WORK@/" + kOut.toUtf8() + ": error: failed to write '@WORK@/" + kOut.toUtf8() + "'\n@WORK@/"
               + kOut.toUtf8() + ": note: Input/output error\n"
        << 9 << none;
}

void BadInputTest::outputs()
{
    // The row's columns map onto the fields of a RunCase one by one, and checkRun does the rest.
    // The tool's arguments are passed with their marks, since only the harness knows the
    // directory.
    testsupport::RunCase run;
    QFETCH(Edits, edits);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, rawArgument);
    QFETCH(QStringList, faults);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(int, notices);
    QFETCH(Changes, changes);
    run.edits = edits;
    run.arguments = arguments;
    run.rawArgument = rawArgument;
    run.faults = faults;
    run.status = status;
    run.standardError = standardError;
    run.notices = notices;
    run.changes = changes;
    testsupport::checkRun(run);
}

// Paths that differ only in the case of their letters: one file where the file
// system ignores case (Windows, and macOS by default), two where it does not.
void BadInputTest::lettersOfAnotherCase_data()
{
    // The two outcomes of a row are both stored, and the test picks one after it has seen how the
    // file system behaves. The order of arguments is fixed, because the test reads the header's
    // path from index 3.
    QTest::addColumn<QStringList>("arguments");    // @WORK@ stands for the work directory
    QTest::addColumn<QByteArray>("sameFileError"); // where the file system ignores case
    QTest::addColumn<QStringList>("newFiles");     // where it does not: what the run adds; --out is the fourth argument

    const QStringList base = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/shaders"), QStringLiteral("--out")};
    QTest::newRow("--out names an input")
        << base + QStringList{QStringLiteral("@WORK@/shaders/REWIND.GLSLP")}
        << QByteArray("passbake: --out '@WORK@/shaders/REWIND.GLSLP' and the input '@WORK@/shaders/rewind.glslp' "
                      "name the same file\n")
        << QStringList{QStringLiteral("shaders/REWIND.GLSLP")};
    // The header exists, so on a file system that ignores case the second spelling opens the same
    // file, and its identity shows the clash.
    QTest::newRow("--depfile names an existing --out")
        << base + QStringList{QStringLiteral("@WORK@/") + kOut, QStringLiteral("--depfile"),
                              QStringLiteral("@WORK@/out/RENDERGRAPHMANIFEST.H")}
        << "passbake: --out '@WORK@/" + kOut.toUtf8() + "' and --depfile '@WORK@/out/RENDERGRAPHMANIFEST.H' "
               "name the same file\n"
        << QStringList{QStringLiteral("out/RENDERGRAPHMANIFEST.H")};
    // Neither file exists, so there is no identity to compare; the run has to find out how the
    // directory treats the case of letters. This is why both names are listed as new.
    QTest::newRow("--depfile names a new --out")
        << base + QStringList{QStringLiteral("@WORK@/out/New.h"), QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/NEW.H")}
        << QByteArray("passbake: --out '@WORK@/out/New.h' and --depfile '@WORK@/out/NEW.H' name the same file\n")
        << QStringList{QStringLiteral("out/New.h"), QStringLiteral("out/NEW.H")};
}

void BadInputTest::lettersOfAnotherCase()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sameFileError);
    QFETCH(QStringList, newFiles);

    // Asks the file system instead of the platform, since macOS volumes come in both kinds. A file
    // is made as "probe" and looked up as "PROBE"; the answer counts for the runs as long as their
    // work directories lie on the same volume as this one.
    QTemporaryDir probe;
    QVERIFY(probe.isValid());
    QVERIFY(writeFile(probe.filePath(QStringLiteral("probe")), QByteArray()));
    const bool caseIgnored = QFileInfo::exists(probe.filePath(QStringLiteral("PROBE")));
    testsupport::RunCase run;
    run.arguments = arguments;
    run.notices = 9;
    // One file under two names must be refused with nothing changed. Two files must both be
    // written, and the rest of the function lists them.
    if (caseIgnored) {
        run.status = 1;
        run.standardError = sameFileError;
    } else {
        // base has three entries, so index 3 is the value of --out. Without its mark it is
        // relative, the form the keys of changes have.
        const QString out = QString(arguments.at(3)).remove(QStringLiteral("@WORK@/"));
        // Each new file is first entered as one with any content, and then the header's entry is
        // set to the exact bytes. In the other order the header would be overwritten by the looser
        // mark and never compared. A header that existed before is not among newFiles and is added
        // by the last insert.
        for (const QString &file : newFiles)
            run.changes.insert(file, testsupport::kAnyFileMark);
        run.changes.insert(out, expectedGolden({}));
    }
    testsupport::checkRun(run);
}

// An output path that names one of the run's open streams is that stream,
// whatever stands behind it: the bytes go where the shell sent the stream, at
// its position, and the file behind it is neither opened anew nor replaced.
void BadInputTest::openStreams_data()
{
    // The columns. In the texts the notices, the header and the depfile are written as marks,
    // because they are long and the same in each row. Where the notices turn up, in the log or on
    // standard error, is part of what a row states.
    QTest::addColumn<QString>("script"); // bash with pipefail; "$@" is the tool with --shaders-dir
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError"); // @NOTICES@ as in log
    QTest::addColumn<QByteArray>("log"); // log.txt afterwards: @NOTICES@, @GOLDEN@ and @DEPFILE@ (ref.d) stand for theirs

    // Every spelling of a stream, and a link to one, is the stream. With an
    // output there, the notices go to standard error, so that what standard
    // output carries is the output alone.
    for (const char *stream : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/dev//stdout", "/proc/thread-self/fd/1",
                               "stdout-link"}) {
        // The log holds a line before the shell opens it for appending, and the group writes a
        // line on either side of the tool's output. All four parts in order show that the tool
        // wrote to the open stream: a truncated file would lose the first lines, and a replaced
        // one would lose "after".
        QTest::addRow("--out %s appended to a log", stream)
            << QStringLiteral("ln -s /dev/stdout stdout-link; echo earlier > log.txt; "
                              "{ echo before; \"$@\" --out %1; echo after; } >> log.txt")
                   .arg(QLatin1String(stream))
            << 0 << QByteArray("@NOTICES@") << QByteArray("earlier\nbefore\n@GOLDEN@after\n");
    }
    // No device is named here; the path is an ordinary file that standard output happens to lead
    // to. A rename over it would leave the stream writing to a file without a name, so the file
    // has to be recognized as the stream.
    QTest::newRow("--out the log that standard output appends to")
        << QStringLiteral("echo earlier > log.txt; \"$@\" --out log.txt >> log.txt") << 0 << QByteArray("@NOTICES@")
        << QByteArray("earlier\n@GOLDEN@");
    // The shell opened the file once and all three share its position. Opening it anew would start
    // at 0 and write over "before".
    QTest::newRow("--out /dev/stdout between two lines of one file")
        << QStringLiteral("{ echo before; \"$@\" --out /dev/stdout; echo after; } > log.txt") << 0
        << QByteArray("@NOTICES@") << QByteArray("before\n@GOLDEN@after\n");
    // A pipe has no position and no name that could be replaced. The notices must stay out of it,
    // or whoever reads would get them mixed into the header.
    QTest::newRow("--out /dev/stdout into a pipe")
        << QStringLiteral("\"$@\" --out /dev/stdout | cat > log.txt") << 0 << QByteArray("@NOTICES@")
        << QByteArray("@GOLDEN@");
    // The first run writes the file by name with its notices sent to /dev/null. The second must
    // append a full copy although the file already holds equal bytes: the rule that leaves a
    // current header alone cannot apply to a stream.
    QTest::newRow("--out /dev/stdout appended to a log that holds the header already")
        << QStringLiteral("\"$@\" --out log.txt > /dev/null && \"$@\" --out /dev/stdout >> log.txt") << 0
        << QByteArray("@NOTICES@") << QByteArray("@GOLDEN@@GOLDEN@");
    // Quiet removes the notices altogether and does not just move them, so standard error is
    // empty.
    QTest::newRow("--out /dev/stdout with --quiet")
        << QStringLiteral("\"$@\" --out /dev/stdout --quiet > log.txt") << 0 << QByteArray() << QByteArray("@GOLDEN@");
    // The output is on standard error, so the notices stay on standard output, where the script
    // throws them away. The log then holds the header alone.
    QTest::newRow("--out /dev/stderr")
        << QStringLiteral("\"$@\" --out /dev/stderr 2> log.txt > /dev/null") << 0 << QByteArray()
        << QByteArray("@GOLDEN@");
    // Standard output is separate here, so the notices stay on it. The second run writes ref.d as
    // an ordinary file with the same arguments otherwise, and what came through descriptor 3 must
    // be equal to it.
    QTest::newRow("--depfile /dev/fd/3")
        << QStringLiteral("\"$@\" --out m.h --depfile /dev/fd/3 3>> log.txt > /dev/null && "
                          "\"$@\" --out m.h --depfile ref.d > /dev/null")
        << 0 << QByteArray() << QByteArray("@DEPFILE@");
    // The notices leave standard output for the depfile too, not only for the header. They appear
    // once on standard error, from the first run; the second has its depfile in a file.
    QTest::newRow("--depfile /dev/stdout")
        << QStringLiteral("\"$@\" --out m.h --depfile /dev/stdout > log.txt && \"$@\" --out m.h --depfile ref.d > /dev/null")
        << 0 << QByteArray("@NOTICES@") << QByteArray("@DEPFILE@");
    // Descriptor 3 is a copy of standard output, so its number differs but the pipe is the same.
    // The notices have to move away from it all the same, which takes a comparison of what is
    // behind the descriptors.
    QTest::newRow("--depfile /dev/fd/3, a second descriptor of standard output")
        << QStringLiteral("\"$@\" --out m.h --depfile /dev/fd/3 3>&1 | cat > log.txt && "
                          "\"$@\" --out m.h --depfile ref.d > /dev/null")
        << 0 << QByteArray("@NOTICES@") << QByteArray("@DEPFILE@");
    // Two outputs would be mixed in one pipe, so they count as one file. The notices are already
    // on standard error, because an output was meant for standard output, and the log stays empty.
    QTest::newRow("--out /dev/stdout and --depfile /dev/fd/3 into one pipe")
        << QStringLiteral("\"$@\" --out /dev/stdout --depfile /dev/fd/3 3>&1 | cat > log.txt")
        << 1 << QByteArray("@NOTICES@passbake: --out '/dev/stdout' and --depfile '/dev/fd/3' name the same file\n")
        << QByteArray();
    // The same clash with two spellings that differ from the plain /dev/stdout, one by a doubled
    // slash and one by a link.
    QTest::newRow("--out /dev//stdout and --depfile a link to /dev/stdout")
        << QStringLiteral("ln -s /dev/stdout stdout-link; \"$@\" --out /dev//stdout --depfile stdout-link > log.txt")
        << 1 << QByteArray("@NOTICES@passbake: --out '/dev//stdout' and --depfile 'stdout-link' name the same file\n")
        << QByteArray();
    // A descriptor open for reading only is no stream to write: the file it
    // reads is replaced like any other.
    QTest::newRow("--out /dev/fd/3 open for reading")
        << QStringLiteral("echo earlier > log.txt; \"$@\" --out /dev/fd/3 3< log.txt > /dev/null") << 0 << QByteArray()
        << QByteArray("@GOLDEN@");
    // The number is far above those a shell has open. No output leads to standard output, so the
    // notices go there and fill the log, while standard error holds only the failure.
    QTest::newRow("--out /dev/fd/N of no open stream")
        << QStringLiteral("\"$@\" --out /dev/fd/900 > log.txt") << 1
        << QByteArray("passbake: failed to open '/dev/fd/900' for writing\n") << QByteArray("@NOTICES@");
}

void BadInputTest::openStreams()
{
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(QByteArray, log);

    if (onWindows())
        QSKIP("the streams are set up by a POSIX shell");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The scripts name everything relative to this directory, so the tree has to lie in it as
    // "shaders".
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), QDir(work.path()).filePath(kShaders)));
    const Outcome outcome = runScript(work.path(), script);

    // Standard error is compared first, so that an unexpected failure shows its message and not
    // just a differing status.
    QCOMPARE(outcome.standardError, QByteArray(standardError).replace("@NOTICES@", testsupport::retiredNotices(9)));
    QCOMPARE(outcome.status, status);
    // Each script sends the tool's standard output to the log, to a pipe or away. Anything that
    // arrives here went round that.
    QCOMPARE(outcome.standardOutput, QByteArray());
    // The marks are filled in on a copy. Only the rows that write ref.d have the mark for the
    // depfile, so in the others its replacement finds nothing to replace.
    const QByteArray expected = QByteArray(log)
                                    .replace("@NOTICES@", testsupport::retiredNotices(9))
                                    .replace("@GOLDEN@", expectedGolden({}))
                                    .replace("@DEPFILE@", readFile(QDir(work.path()).filePath(QStringLiteral("ref.d"))));
    QCOMPARE(readFile(QDir(work.path()).filePath(QStringLiteral("log.txt"))), expected);
}

// A directory mounted at a second place is one directory: two new files, one
// through each place, are one file. The mount is made in a mount namespace of
// the run's own, which takes the right to mount (root).
void BadInputTest::bindMount_data()
{
    // The words are inserted into a shell script unquoted and split at spaces, so paths in them
    // must hold none.
    QTest::addColumn<QString>("arguments"); // after the tool and its --shaders-dir; b is a bound on a
    QTest::addColumn<QByteArray>("standardError");

    QTest::newRow("new --out and --depfile, one through each place")
        << QStringLiteral("--out a/x.h --depfile b/x.h")
        << QByteArray("passbake: --out 'a/x.h' and --depfile 'b/x.h' name the same file\n");
    // The directory g does not exist in either place, and neither does the picture. The comparison
    // has to start from the existing directories a and b, which are the same one.
    QTest::newRow("new --out one of the pictures of a graph directory still to be made, through the other place")
        << QStringLiteral("--graph-dir a/g --out b/g/stock.dot")
        << QByteArray("passbake: --out 'b/g/stock.dot' and the picture 'a/g/stock.dot' name the same file\n");
}

void BadInputTest::bindMount()
{
    QFETCH(QString, arguments);
    QFETCH(QByteArray, standardError);

    if (onWindows())
        QSKIP("a bind mount is Linux-only");
    // A trial run of the command decides whether the test is possible. The result is also nonzero
    // when unshare is not installed, so that case is skipped as well.
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")}) != 0)
        QSKIP("making a mount namespace takes root");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), QDir(work.path()).filePath(kShaders)));
    // Both directories are needed: a holds the files and b is only the place where the mount goes.
    QVERIFY(QDir(work.path()).mkpath(QStringLiteral("a")) && QDir(work.path()).mkpath(QStringLiteral("b")));
    // Two shells are nested. The outer one passes its "$@" and the row's words to the inner one,
    // whose own "$@" they become after "bash" as its $0. Private propagation keeps the mount from
    // reaching the rest of the system, and exec makes the tool's status that of the whole command.
    const Outcome outcome = runScript(
        work.path(), QStringLiteral("unshare --mount --propagation private /bin/bash -c 'mount --bind a b && exec \"$@\"' "
                                    "bash \"$@\" %1")
                         .arg(arguments));

    // The paths in the message are relative, as the row gave them.
    QCOMPARE(outcome.standardError, standardError);
    QCOMPARE(outcome.status, 1);
    QCOMPARE(outcome.standardOutput, testsupport::retiredNotices(9));
    // No third entry beside the two directories and the tree. The mount ended with its namespace,
    // so what was written through b would be found in a, which is looked into below.
    QCOMPARE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({QStringLiteral("a"), QStringLiteral("b"), kShaders}));
    // Nothing was written through either place, not even a temporary file.
    QVERIFY(QDir(work.filePath(QStringLiteral("a"))).isEmpty());
}

// A directory named by its 8.3 short name on Windows is the directory of its
// long name: a new file through each is one file.
void BadInputTest::shortNames_data()
{
    // Only the last part of the directory is exchanged for its short name. The mark is in both
    // arguments and message, since the message repeats the path as it was given.
    QTest::addColumn<QString>("directory");   // relative to the work directory, made when missing; its last name is long
    QTest::addColumn<QStringList>("arguments"); // @SHORT@ stands for the directory with its short last name
    QTest::addColumn<QByteArray>("standardError");

    const QStringList base = {QStringLiteral("--shaders-dir"), QStringLiteral("@WORK@/shaders"), QStringLiteral("--out")};
    QTest::newRow("new --out through the short name, new --depfile through the long one")
        << QStringLiteral("LongDirectoryName")
        << base + QStringList{QStringLiteral("@WORK@/@SHORT@/s.h"), QStringLiteral("--depfile"),
                              QStringLiteral("@WORK@/LongDirectoryName/s.h")}
        << QByteArray("passbake: --out '@WORK@/@SHORT@/s.h' and --depfile '@WORK@/LongDirectoryName/s.h' name the "
                      "same file\n");
    // The file does not exist, so the comparison has to be made through its directory, which has
    // two names.
    QTest::newRow("--depfile the .slang a fragment-only component lacks, through a short name")
        << QStringLiteral("shaders/vulkan/components")
        << base + QStringList{QStringLiteral("@WORK@/") + kOut, QStringLiteral("--depfile"),
                              QStringLiteral("@WORK@/@SHORT@/gc-player-signal.slang")}
        << QByteArray("passbake: --depfile '@WORK@/@SHORT@/gc-player-signal.slang' and the input "
                      "'@WORK@/shaders/vulkan/components/gc-player-signal.slang' name the same file\n");
}

void BadInputTest::shortNames()
{
    QFETCH(QString, directory);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, standardError);

    if (!onWindows())
        QSKIP("8.3 short names are Windows-only");
    // A short name follows from the long one and the names beside it, which
    // a probe holding the same names shows.
    QTemporaryDir probe;
    QVERIFY(probe.isValid());
    QVERIFY(QDir(probe.path()).mkpath(directory));
    // The system makes up short names such as LONGDI~1 when the directory is created, so the name
    // cannot be known ahead. The work directory exists only inside the harness, and for that
    // reason a second directory of the same layout is asked.
    const QString shortName = badinput::shortName(QDir(probe.path()).filePath(directory));
    if (shortName.isEmpty())
        QSKIP("the volume makes no 8.3 short names");
    // Takes everything up to the last slash, slash included, and puts the short name behind it:
    // "shaders/vulkan/components" gives "shaders/vulkan/" and the short name. A path without a
    // slash gives an empty first part and so the short name alone.
    const QString shortDirectory = directory.section(QLatin1Char('/'), 0, -2, QString::SectionIncludeTrailingSep) + shortName;
    testsupport::RunCase run;
    run.edits = {edit(Edit::MakeDirectory, directory)};
    // The mark @SHORT@ is filled in here, while @WORK@ is left for the harness. The copy is needed
    // because the row's list is constant.
    for (const QString &argument : arguments)
        run.arguments.append(QString(argument).replace(QStringLiteral("@SHORT@"), shortDirectory));
    run.status = 1;
    run.standardError = QByteArray(standardError).replace("@SHORT@", shortDirectory.toUtf8());
    run.notices = 9;
    testsupport::checkRun(run);
}

// A replaced header keeps its read, write and execute bits; the bits that
// would lend the old file's rights to a file that belongs to whoever runs
// passbake do not carry over.
void BadInputTest::replacedModeBits_data()
{
    // Mode bits as numbers, in octal as chmod writes them.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // The first digit holds the special bits: 4 for set-user-ID, 2 for set-group-ID, 1 for sticky.
    // It is dropped, and the other three digits have to come through unchanged, so 04755 becomes
    // 0755.
    QTest::newRow("set-user-ID") << 04755 << 0755;
    QTest::newRow("set-group-ID") << 02750 << 0750;
    QTest::newRow("sticky") << 01644 << 0644;
}

void BadInputTest::replacedModeBits()
{
    QFETCH(int, before);
    QFETCH(int, after);

    if (onWindows())
        QSKIP("a file on Windows has no mode bits");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString out = QDir(work.path()).filePath(QStringLiteral("m.h"));
    QVERIFY(writeFile(out, "an earlier header\n"));
    QVERIFY(badinput::setModeBits(out, before));
    // Some systems and file systems drop a special bit silently when it is set. Without this check
    // the test would then pass with nothing to remove.
    QCOMPARE(badinput::modeBits(out), before);

    // The header is named by an absolute path in its own directory, and the shader tree is read in
    // place, since the run does not write there.
    const testsupport::RunResult result = testsupport::runPassbake(
        {QStringLiteral("--shaders-dir"), testsupport::sampleShadersDir(), QStringLiteral("--out"), out});

    QCOMPARE(result.standardError, QByteArray());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(readFile(out), expectedGolden({}));
    // The header's content was compared before this, so the bits belong to a file that was really
    // replaced and not to the earlier one left standing.
    QCOMPARE(badinput::modeBits(out), after);
}

// Compiled programs of every component in "spv", each a fragment entry point
// that keeps every rule, but the stock component's, which the row gives: the
// first preset it serves is the edge smoother's, pass 0, with one sampled
// input and no parameter slot, in a graph that uses no frame counter.
void BadInputTest::compiledPrograms_data()
{
    QTest::addColumn<QByteArray>("stock");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError");

    // Every failing row concerns the same file, so only the cause differs. The path is relative
    // because the test passes --spirv-dir that way.
    const auto failure = [](const char *cause) {
        return QByteArray("passbake: preset 'no-pixels' pass 0 ('stock'): spv/stock.frag.spv ") + cause + '\n';
    };
    // The entry point that the pipeline calls. Rows add further declarations behind it, which
    // keeps to the order a module needs.
    const QString main = QStringLiteral("OpEntryPoint Fragment %main \"main\"\n");
    QTest::newRow("every program keeps the rules")
        << fragmentProgram(main, QString(), function("main", "")) << 0 << QByteArray();
    // The first entry point reads nothing and would pass. The read of params[3] is in the second
    // one, which shows that every fragment entry point is checked; the pass has no parameter slot
    // at all.
    QTest::newRow("a second fragment entry point reads a slot the pass lacks")
        << fragmentProgram(main + "OpEntryPoint Fragment %second \"second\"\n" + testsupport::kRendererBlockDecorations,
                           kRendererBlockTypes + QStringLiteral("%pc = OpVariable %pBlock PushConstant\n"),
                           function("main", "")
                               + function("second", "%p = OpAccessChain %pFloat %pc %int_0 %int_3\n"
                                                    "%v = OpLoad %float %p\n%w = OpFAdd %float %v %v"))
        << 1 << failure("entry point 'second' reads pc.params[3], but the pass has 0 parameter slot(s)");
    // The same struct is placed in uniform storage with a set and a binding. The renderer supplies
    // it as push constants, so a descriptor for it would stay unbound. The copy in main makes the
    // entry point use the variable.
    QTest::newRow("the renderer's block as a uniform buffer")
        << fragmentProgram(main + testsupport::kRendererBlockDecorations + "OpDecorate %pc DescriptorSet 0\nOpDecorate %pc Binding 1\n",
                           kRendererBlockTypes + QStringLiteral("%pc = OpVariable %pUBlock Uniform\n"),
                           function("main", "%c = OpCopyObject %pUBlock %pc"))
        << 1 << failure("uses uniform buffer 'pc' in descriptor set 0 at binding 1, which the renderer never binds");
    // Names, sets and bindings for an image and a sampler that are separate variables. "%1" and
    // "%2" are the places for the two binding numbers; "%Picture" and "%Smooth" are ids, as a
    // letter follows the sign.
    const QString apart = QStringLiteral("OpName %Picture \"Picture\"\nOpName %Smooth \"Smooth\"\n"
                                         "OpDecorate %Picture DescriptorSet 0\nOpDecorate %Smooth DescriptorSet 0\n"
                                         "OpDecorate %Picture Binding %1\nOpDecorate %Smooth Binding %2\n");
    const QString apartVariables = QStringLiteral("%Picture = OpVariable %pImg UniformConstant\n"
                                                  "%Smooth = OpVariable %pSampler UniformConstant\n");
    // The image and the sampler are loaded separately and joined in main, so both count as used
    // there.
    const QString sampleApart = function("main", "%a = OpLoad %img %Picture\n%b = OpLoad %sampler %Smooth\n"
                                                 "%c = OpSampledImage %simg %a %b");
    // One sampled input means that binding 0 is the only one available. The image is at 5 and the
    // sampler at 0, so the image is the one named.
    QTest::newRow("an image apart from its sampler at a binding past the inputs")
        << fragmentProgram(main + apart.arg(5).arg(0), apartVariables, sampleApart) << 1
        << failure("samples 'Picture' at binding 5, but the pass has 1 sampled input(s)");
    // The reverse, with the image at 0. The sampler has its own binding, which has to be within
    // the inputs just as the image's has.
    QTest::newRow("a sampler apart from its image at a binding past the inputs")
        << fragmentProgram(main + apart.arg(0).arg(6), apartVariables, sampleApart) << 1
        << failure("samples 'Smooth' at binding 6, but the pass has 1 sampled input(s)");
    // The sampler's name is exchanged after the two numbers are filled in; before that, arg would
    // take its "%1" for a place. The tool has to print the name as it is, "%L1" included, which
    // Qt's formatting also treats as a place.
    QTest::newRow("names that hold a place of a message")
        << fragmentProgram(main + QString(apart.arg(0).arg(6)).replace(QLatin1String("\"Smooth\""),
                                                                       QLatin1String("\"%1 %2 %L1\"")),
                           apartVariables, sampleApart)
        << 1 << failure("samples '%1 %2 %L1' at binding 6, but the pass has 1 sampled input(s)");
    // The variable has no decoration of its own. Set and binding belong to %group and reach
    // %Source through OpGroupDecorate, so a check that looked only at OpDecorate of the variable
    // would see no binding.
    QTest::newRow("a binding given through a decoration group")
        << fragmentProgram(main + "OpName %Source \"Source\"\nOpDecorate %group DescriptorSet 0\n"
                                  "OpDecorate %group Binding 1\n%group = OpDecorationGroup\n"
                                  "OpGroupDecorate %group %Source\n",
                           QStringLiteral("%Source = OpVariable %pSimg UniformConstant\n"),
                           function("main", "%s = OpLoad %simg %Source"))
        << 1 << failure("samples 'Source' at binding 1, but the pass has 1 sampled input(s)");
    // The constant's default is 16, one more than the 15 floats the renderer pushes. The length
    // comes from the default value, since the message gives a number.
    QTest::newRow("an array length from a specialization constant")
        << fragmentProgram(main + kParamsOnlyDecorations,
                           "%base = OpSpecConstant %int 16\n" + paramsOnlyBlock("%base"),
                           function("main", "%c = OpCopyObject %pBlock %pc"))
        << 1 << failure("declares push-constant member 'params' as 16 floats, more than the 15 the renderer pushes");
    // The length would be 14 + 3 = 17, too long as well, but it takes an operation to know that.
    // The check does not compute it and refuses, because an unknown length might be too long. The
    // read itself is of element 3.
    QTest::newRow("an array length computed from a specialization constant")
        << fragmentProgram(main + kParamsOnlyDecorations,
                           "%base = OpSpecConstant %int 14\n%length = OpSpecConstantOp %int IAdd %base %int_3\n"
                               + paramsOnlyBlock("%length"),
                           function("main", "%p = OpAccessChain %pFloat %pc %int_0 %int_3\n"
                                            "%v = OpLoad %float %p\n%w = OpFAdd %float %v %v"))
        << 1
        << failure("declares push-constant member 'params' with a length computed from specialization constants, "
                   "which the check does not evaluate");
    // The length of 15 is right and only the distance is wrong. With 16 bytes from one element to
    // the next, element 1 would be read at offset 16, where the renderer has put float number 4.
    QTest::newRow("a parameter array of std140's stride")
        << fragmentProgram(main + QString::fromLatin1(kParamsOnlyDecorations)
                                      .replace(QLatin1String("ArrayStride 4"), QLatin1String("ArrayStride 16")),
                           "%base = OpSpecConstant %int 15\n" + paramsOnlyBlock("%base"),
                           function("main", "%c = OpCopyObject %pBlock %pc"))
        << 1
        << failure("declares push-constant member 'params' with a stride of 16 bytes, where the renderer pushes its "
                   "floats 4 bytes apart");
    // The renderer's block as a compiler leaves it that strips names: its
    // members are known by their offsets.
    const QString strippedNames = QStringLiteral("OpDecorate %Block Block\nOpMemberDecorate %Block 0 Offset 0\n"
                                                 "OpMemberDecorate %Block 1 Offset 60\n"
                                                 "OpMemberDecorate %Block 2 Offset 64\n"
                                                 "OpMemberDecorate %Block 3 Offset 68\nOpDecorate %arr ArrayStride 4\n");
    // Comes after the block's types, which bring %int_15 and the pointer to the block. It adds the
    // variable, the indices 1 and 2 and pointers to the two integer types, so that a row can reach
    // either frame member.
    const QString frameMembers = QStringLiteral("%pc = OpVariable %pBlock PushConstant\n%int_1 = OpConstant %int 1\n"
                                                "%int_2 = OpConstant %int 2\n"
                                                "%pUint = OpTypePointer PushConstant %uint\n"
                                                "%pInt = OpTypePointer PushConstant %int\n");
    // Member 1 lies at offset 60, behind 15 floats of 4 bytes. Without names the check can tell it
    // is the frame counter only from there, and the message still calls it pc.frameCount.
    QTest::newRow("the frame counter read from a block whose names were stripped")
        << fragmentProgram(main + strippedNames, kRendererBlockTypes + frameMembers,
                           function("main", "%p = OpAccessChain %pUint %pc %int_1\n%v = OpLoad %uint %p\n"
                                            "%w = OpIAdd %uint %v %v"))
        << 1 << failure("reads pc.frameCount, but the preset's graph uses neither pc.frameCount nor pc.frameDirection");
    // The names are present here. One of the two frame members is enough to break the rule, also
    // when the other is never read.
    QTest::newRow("the frame direction read alone")
        << fragmentProgram(main + testsupport::kRendererBlockDecorations, kRendererBlockTypes + frameMembers,
                           function("main", "%p = OpAccessChain %pInt %pc %int_2\n%v = OpLoad %int %p\n"
                                            "%w = OpIAdd %int %v %v"))
        << 1
        << failure("reads pc.frameDirection, but the preset's graph uses neither pc.frameCount nor "
                   "pc.frameDirection");
    // There is no OpName for the variable, so the message says "an input attachment" where the
    // rows above have a quoted name. Set and binding are what is left to find it by.
    QTest::newRow("an input attachment of no name")
        << fragmentProgram(main + "OpDecorate %attachment DescriptorSet 0\nOpDecorate %attachment Binding 3\n",
                           QStringLiteral("%subpass = OpTypeImage %float SubpassData 0 0 0 2 Unknown\n"
                                          "%pSubpass = OpTypePointer UniformConstant %subpass\n"
                                          "%attachment = OpVariable %pSubpass UniformConstant\n"),
                           function("main", "%a = OpLoad %subpass %attachment"))
        << 1 << failure("uses an input attachment in descriptor set 0 at binding 3, which the renderer never binds");
    // Each block alone would match the renderer's layout. The count is the reason, and both are
    // used by main, so neither can be left out of it.
    QTest::newRow("two push-constant blocks")
        << fragmentProgram(main + testsupport::kRendererBlockDecorations,
                           kRendererBlockTypes + QStringLiteral("%pc = OpVariable %pBlock PushConstant\n"
                                                                "%pc2 = OpVariable %pBlock PushConstant\n"),
                           function("main", "%a = OpCopyObject %pBlock %pc\n%b = OpCopyObject %pBlock %pc2"))
        << 1 << failure("uses 2 push-constant blocks, where the renderer pushes one");
    // The parser refuses an instruction that ends before an operand its opcode takes.
    QTest::newRow("a decoration without its operand")
        << withoutBindingNumber(fragmentProgram(main + "OpDecorate %Source DescriptorSet 0\nOpDecorate %Source Binding 0\n",
                                                QStringLiteral("%Source = OpVariable %pSimg UniformConstant\n"),
                                                function("main", "%s = OpLoad %simg %Source")))
        << 1
        << failure("is no valid SPIR-V module: the parser refuses it: End of input reached while decoding "
                   "OpDecorate starting at word 19: expected more operands after 3 words.");
}

void BadInputTest::compiledPrograms()
{
    QFETCH(QByteArray, stock);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);

    // An empty array means that the text did not become a module, or that no Binding was found to
    // shorten. The run would then fail for a reason the row does not mean.
    QVERIFY(!stock.isEmpty());
    const QByteArray sound = fragmentProgram(QStringLiteral("OpEntryPoint Fragment %main \"main\"\n"), QString(),
                                             function("main", ""));
    testsupport::RunCase run;
    const QDir components(QDir(testsupport::sampleShadersDir()).filePath(QStringLiteral("vulkan/components")));
    // Each component needs a program, whichever of the two source kinds it has. Sorting by name
    // puts a component's .frag and .slang next to each other.
    for (const QFileInfo &source : components.entryInfoList({QStringLiteral("*.slang"), QStringLiteral("*.frag")},
                                                            QDir::Files, QDir::Name)) {
        const QString program = QStringLiteral("spv/%1.frag.spv").arg(source.completeBaseName());
        // Where a component has both sources, the second would write the same program again.
        // Looking at the last edit is enough because of the sorting.
        if (!run.edits.isEmpty() && run.edits.last().path == program)
            continue;
        // Only the stock component gets the row's module. The others get one that passes, so that
        // the first complaint can come from that file alone.
        run.edits.append(edit(Edit::Write, program, source.completeBaseName() == QLatin1String("stock") ? stock : sound));
    }
    // The paths are relative, so the messages hold no mark for the work directory.
    run.arguments = QStringList{QStringLiteral("--shaders-dir"), kShaders, QStringLiteral("--out"), kOut,
                                QStringLiteral("--spirv-dir"), QStringLiteral("spv")};
    run.status = status;
    run.standardError = standardError;
    run.notices = 9;
    // A program that breaks a rule stops the run before the header is written, so the changes stay
    // empty for those rows.
    if (status == 0)
        run.changes = Changes{{kOut, testsupport::kGoldenHeaderMark}};
    testsupport::checkRun(run);
}

// Every output failure in the gcc form comes with the system's reason, as this
// system spells it (on Windows, as Wine spells the system's messages).
void BadInputTest::reasons_data()
{
    // The columns are fewer than in outputs_data: these rows use no injected fault and no raw
    // bytes, and the notices are the same for each.
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QStringList>("arguments"); // @WORK@ stands for the work directory
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<Changes>("changes");

    const QString shaders = QStringLiteral("@WORK@/shaders");
    const QString out = QStringLiteral("@WORK@/") + kOut;
    const QStringList gcc = {QStringLiteral("--diagnostics"), QStringLiteral("gcc")};
    const QStringList base = QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), out} + gcc;
    // The path is printed three times: as the place of the error, as the place of the note and, in
    // the caller's text, inside the message. The reason is chosen by the platform when the row is
    // built. An empty one stands where a row has no expectation for that platform.
    const auto failure = [](const QByteArray &path, const QByteArray &error, const QByteArray &posix,
                            const QByteArray &windows) {
        return path + ": error: " + error + "\n" + path + ": note: " + (onWindows() ? windows : posix) + "\n";
    };

    // The directory exists, so the system's answer is about its kind. The text before it is the
    // general one for an output that cannot be opened.
    QTest::newRow("--out names a directory")
        << Edits{} << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/out")} + gcc
        << 1 << failure("@WORK@/out", "failed to open '@WORK@/out' for writing", "Is a directory", "Access denied")
        << Changes{};
    // The same obstacle for the depfile is worded as a failure to write, as for every depfile; the
    // note is equal to the one above.
    QTest::newRow("--depfile names a directory")
        << Edits{edit(Edit::MakeDirectory, QStringLiteral("out/deps"))}
        << base + QStringList{QStringLiteral("--depfile"), QStringLiteral("@WORK@/out/deps")} << 1
        << failure("@WORK@/out/deps", "failed to write '@WORK@/out/deps'", "Is a directory", "Access denied")
        << Changes{};
    // Renamed over on POSIX systems, as any file in a writable directory.
    QTest::newRow("read-only header of an earlier run")
        << Edits{edit(Edit::MakeReadOnly, kOut)} << base << (onWindows() ? 1 : 0)
        << (onWindows() ? failure(out.toUtf8(), "failed to open '" + out.toUtf8() + "' for writing", "", "Access denied")
                        : QByteArray())
        << (onWindows() ? Changes{} : Changes{{kOut, "@GOLDEN@"}});
    // The link points to its own name, and the system gives up following it after a fixed number
    // of steps.
    QTest::newRow("--out a looping symbolic link")
        << Edits{edit(Edit::SymLink, QStringLiteral("out/loop.h"), "loop.h")}
        << QStringList{QStringLiteral("--shaders-dir"), shaders, QStringLiteral("--out"), QStringLiteral("@WORK@/out/loop.h")} + gcc
        << 1
        << failure("@WORK@/out/loop.h", "failed to open '@WORK@/out/loop.h' for writing",
                   "Too many levels of symbolic links", "")
        << Changes{};
    // The graph directory is created when missing, and a file holds its name. The existing header
    // is used as that file, and it has to keep its content.
    QTest::newRow("--graph-dir names a file")
        << Edits{} << base + QStringList{QStringLiteral("--graph-dir"), out} << 1
        << failure(out.toUtf8(), "failed to create '" + out.toUtf8() + "'", "File exists", "File already exists")
        << Changes{};
    // Here the obstacle is one of the parents, so the reason differs: a directory cannot be made
    // below a file. The message names the whole path that was asked for.
    QTest::newRow("--graph-dir under a file")
        << Edits{} << base + QStringList{QStringLiteral("--graph-dir"), out + QStringLiteral("/g/h")} << 1
        << failure(out.toUtf8() + "/g/h", "failed to create '" + out.toUtf8() + "/g/h'", "Not a directory",
                   "Path not found")
        << Changes{};
}

void BadInputTest::reasons()
{
    QFETCH(Edits, edits);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);
    QFETCH(Changes, changes);
    testsupport::RunCase run;
    run.edits = edits;
    run.arguments = arguments;
    run.status = status;
    run.standardError = standardError;
    run.notices = 9;
    run.changes = changes;
    run.notesOfThisSystem = true;
    testsupport::checkRun(run);
}

namespace {

// The sample tree with its own starting value of rewind's wiggle for each k
// up to 29: 0.25, 0.5, 0.75, 1.25 and so on.
QByteArray wiggleOfTree(int k)
{
    // k / 3 is the whole part and k % 3 chooses the fraction: k = 0 gives 0.25, k = 4 gives 1.5
    // and k = 29 gives 9.75. At k = 30 the value would be 10.25 and lie outside wiggle's range of
    // 0 to 10. No value is repeated and none is the golden 4.0, so a header tells which tree it
    // came from.
    static const char *const kFractions[] = {".25", ".5", ".75"};
    return QByteArray::number(k / 3) + kFractions[k % 3];
}

QByteArray headerOfTree(int k)
{
    // The header writes the value as a float literal, so an "f" follows it. The fractions are
    // exact in binary, and the header therefore shows them with the same digits as the .glslp.
    return expectedGolden({{"{ \"wiggle\", \"Wiggle\", 4.0f, 3.0f,",
                            "{ \"wiggle\", \"Wiggle\", " + wiggleOfTree(k) + "f, 3.0f,"}});
}

QByteArray treeDir(int k)
{
    // Relative to the work directory, and used both as the run's --shaders-dir and in the expected
    // depfile, whose inputs begin with it.
    return "trees/t" + QByteArray::number(k);
}

// Trees differing in the header's bytes and in the depfile's paths, in work.
bool makeTrees(const QString &work, int count)
{
    // Each tree is a full copy with its .glslp replaced, so the trees differ in rewind's starting
    // value and in nothing else. The first failure ends the loop and the test with it.
    for (int k = 0; k < count; ++k) {
        const QString tree = QDir(work).filePath(QString::fromLatin1(treeDir(k)));
        if (!testsupport::copyTree(testsupport::sampleShadersDir(), tree)
            || !writeFile(QDir(tree).filePath(QStringLiteral("rewind.glslp")), rewindGlslp(wiggleOfTree(k))))
            return false;
    }
    return true;
}

} // namespace

// Runs at once over different trees onto the same outputs: each succeeds, and
// afterwards the header and the depfile are those of one run, with nothing of
// the runs' own beside them.
void BadInputTest::runsOnTheSameOutputs_data()
{
    // The outputs are given as the arguments themselves, because their order is part of the second
    // row. The directories are listed apart, to be made before and searched afterwards.
    QTest::addColumn<QStringList>("outputs"); // relative to the work directory
    QTest::addColumn<QStringList>("directories");

    // One lock covers both outputs. A run that took it for each file separately could leave the
    // header of one run beside the depfile of another.
    QTest::newRow("header and depfile in one directory")
        << QStringList{QStringLiteral("--out"), QStringLiteral("out/m.h"), QStringLiteral("--depfile"),
                       QStringLiteral("out/m.d")}
        << QStringList{QStringLiteral("out")};
    // Each run locks the three directories in one order, whatever the order of its arguments.
    QTest::newRow("header, depfile and pictures in three directories")
        << QStringList{QStringLiteral("--graph-dir"), QStringLiteral("g"), QStringLiteral("--depfile"),
                       QStringLiteral("deps/m.d"), QStringLiteral("--out"), QStringLiteral("out/m.h")}
        << QStringList{QStringLiteral("out"), QStringLiteral("deps"), QStringLiteral("g")};
}

void BadInputTest::runsOnTheSameOutputs()
{
    QFETCH(QStringList, outputs);
    QFETCH(QStringList, directories);
    // The largest index is then 29, the last for which wiggleOfTree stays inside the parameter's
    // range. More runs would need other values.
    constexpr int kRuns = 30;

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(makeTrees(work.path(), kRuns));
    for (const QString &directory : directories)
        QVERIFY(QDir(work.path()).mkpath(directory));
    // The renames wait for the gate, which opens once every run has printed its
    // notices and so gone on to its commit: however fast a run is, they overlap.
    const QString gate = QDir(work.path()).filePath(QStringLiteral("gate"));
    // setProcessEnvironment replaces the whole environment, so the setting is added to a copy of
    // the current one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PASSBAKE_RENAME_GATE"), gate);
    // A QProcess cannot be copied into a list, so the list holds pointers. All are prepared before
    // the first is started, to keep the starts close together.
    QList<QProcess *> processes;
    for (int k = 0; k < kRuns; ++k) {
        auto *process = new QProcess;
        process->setWorkingDirectory(work.path());
        process->setProcessEnvironment(environment);
        processes.append(process);
    }
    for (int k = 0; k < kRuns; ++k) {
        // The build with injected faults is the one that knows the gate. The target is fixed,
        // since otherwise it would be the path of --out and the golden depfile could not be
        // compared.
        processes.at(k)->start(QStringLiteral(PASSBAKE_FAULT_INJECTED_BINARY),
                               QStringList{QStringLiteral("--shaders-dir"), QString::fromLatin1(treeDir(k)),
                                           QStringLiteral("--depfile-target"),
                                           QStringLiteral("generated/RenderGraphManifest.h")}
                                   + outputs);
    }
    const QByteArray notices = testsupport::retiredNotices(9);
    QList<QByteArray> printed;
    // The runs are waited for one after another, which loses nothing: the notices are short enough
    // to stay in a pipe until they are read. A run that ends, or prints nothing for 30 seconds,
    // ends its loop with fewer bytes, and the comparison below reports it.
    for (QProcess *process : processes) {
        printed.append(QByteArray());
        while (printed.last().size() < notices.size() && process->waitForReadyRead(30000))
            printed.last() += process->readAllStandardOutput();
    }
    // A notice is printed before the commit begins, so a little time is given for the runs to get
    // from there to the gate or to the lock. Creating the file then lets all of them go on.
    QTest::qWait(100);
    QVERIFY(writeFile(gate, QByteArray()));
    QList<Outcome> outcomes;
    for (QProcess *process : processes)
        outcomes.append(testsupport::outcomeOf(*process));
    qDeleteAll(processes);
    // Part of the standard output was taken in the loop above, so it is joined with what came
    // afterwards before the whole is compared.
    for (qsizetype k = 0; k < outcomes.size(); ++k) {
        QCOMPARE(outcomes.at(k).standardError, QByteArray());
        QCOMPARE(outcomes.at(k).status, 0);
        QCOMPARE(printed.at(k) + outcomes.at(k).standardOutput, notices);
    }

    // The two rows have the depfile in different places and at different positions in the
    // arguments, so its path is looked up behind its option.
    const QString depfile = outputs.at(outputs.indexOf(QStringLiteral("--depfile")) + 1);
    const QByteArray header = readFile(QDir(work.path()).filePath(QStringLiteral("out/m.h")));
    // Searches for the tree whose header this is and stops at the first match; -1 means none. A
    // header mixed from two runs, or one only partly written, would match no tree.
    int written = -1;
    for (int k = 0; k < kRuns && written < 0; ++k)
        written = header == headerOfTree(k) ? k : -1;
    QVERIFY2(written >= 0, "the header is no run's");
    // The pair is what matters: the depfile must list the inputs of the same tree that the header
    // was made from. Two separate checks against "some run" would accept a header and a depfile
    // from different runs.
    QCOMPARE(readFile(QDir(work.path()).filePath(depfile)), goldenDepfileOf(treeDir(written)));
    // Temporary files, second names and the lock file all begin with this prefix, so one test
    // covers them.
    for (const QString &directory : directories) {
        for (const QString &name : entriesOf(QDir(work.path()).filePath(directory)))
            QVERIFY2(!name.startsWith(QLatin1String(".passbake")), qPrintable(directory + QLatin1Char('/') + name));
    }
}

// A run that fails after its renames puts back what stood when it took the
// lock: here what another run committed while this one waited for it.
void BadInputTest::rollBackAfterAnotherRunsCommit()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The temporary directory may be reached through a link, and the fault is set by a path. The
    // resolved form is used for both the arguments and the fault, as the rows of outputs_data have
    // it.
    const QString workPath = QFileInfo(work.path()).canonicalFilePath();
    const QDir dir(workPath);
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), dir.filePath(kShaders)));
    const QString header = dir.filePath(QStringLiteral("out/m.h"));
    const QString depfile = dir.filePath(QStringLiteral("out/m.d"));
    // Three generations of text occur in this test: these, what the other run commits, and what
    // this run would write. They all differ, so the content tells afterwards which one is in
    // place.
    QVERIFY(writeFile(header, "// the header before either run\n"));
    QVERIFY(writeFile(depfile, "before: \\\n  either run\n"));

    // The test plays the other run by holding the same lock file the tool uses for this directory.
    // The tool can print its notices but cannot begin to replace anything.
    passbake::platform::FileLock lock;
    QVERIFY(passbake::platform::lockFile(dir.filePath(QStringLiteral("out/.passbake.lock")), lock)
            == passbake::platform::Locking::Locked);
    QProcess process;
    process.setWorkingDirectory(workPath);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The depfile is the last to be renamed, so the header has already been replaced when this
    // fails and has to be put back.
    environment.insert(QStringLiteral("PASSBAKE_FAIL_RENAME"), depfile);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PASSBAKE_FAULT_INJECTED_BINARY),
                  {QStringLiteral("--shaders-dir"), kShaders, QStringLiteral("--out"), header,
                   QStringLiteral("--depfile"), depfile});
    // The notices are printed just before the outputs are written.
    const QByteArray notices = testsupport::retiredNotices(9);
    QByteArray printed;
    // The full notices show that the gathering is done. What follows in the run is the attempt to
    // take the lock.
    while (printed.size() < notices.size() && process.waitForReadyRead(30000))
        printed += process.readAllStandardOutput();
    QCOMPARE(printed, notices);
    // A run that ignored the lock would be finished within this time. That it still runs is the
    // evidence that it waits.
    QTest::qWait(300);
    QCOMPARE(process.state(), QProcess::Running);
    const QByteArray otherHeader = "// the header another run committed\n";
    const QByteArray otherDepfile = "other: \\\n  another run\n";
    // The files change while the run is waiting. If it had set the previous files aside before it
    // had the lock, it would restore the texts from the start of the test and undo the other run's
    // work.
    QVERIFY(writeFile(header, otherHeader));
    QVERIFY(writeFile(depfile, otherDepfile));
    // From here the run goes on by itself: it takes the lock, renames the header, fails at the
    // depfile and undoes the header.
    passbake::platform::unlockFile(lock);

    const Outcome outcome = testsupport::outcomeOf(process);
    QCOMPARE(outcome.standardError, "passbake: failed to write '" + QFile::encodeName(depfile) + "'\n");
    QCOMPARE(outcome.status, 1);
    QCOMPARE(readFile(header), otherHeader);
    QCOMPARE(readFile(depfile), otherDepfile);
    // The two outputs and nothing else: the lock file has gone, and so have the temporary files
    // and the names under which the previous ones were kept.
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("out"))), (QStringList{QStringLiteral("m.d"), QStringLiteral("m.h")}));
}

namespace {
// Starts the tool in work and returns what it prints on standard output up
// to the sample tree's notices, by which time it has gathered every preset
// and gone on to its outputs.
QByteArray startRun(QProcess &process, const QString &work, const QStringList &arguments)
{
    // The process is left running; the caller decides how it ends. The arguments must not hold
    // --quiet, since the notices are the sign that is waited for. If the process ends early or
    // prints nothing for 30 seconds, the result is too short and the caller's comparison fails.
    process.setWorkingDirectory(work);
    process.start(QStringLiteral(PASSBAKE_BINARY), arguments);
    const qsizetype noticesSize = testsupport::retiredNotices(9).size();
    QByteArray printed;
    while (printed.size() < noticesSize && process.waitForReadyRead(30000))
        printed += process.readAllStandardOutput();
    return printed;
}
} // namespace

// A signal ends the wait for the lock as it ends any blocked call: the run
// stops with every output as it was and nothing of its own beside them.
void BadInputTest::interruptedWhileWaitingForTheLock()
{
    if (onWindows())
        QSKIP("QProcess::terminate sends SIGTERM on POSIX systems only");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), dir.filePath(kShaders)));
    const QString header = dir.filePath(QStringLiteral("out/m.h"));
    const QString depfile = dir.filePath(QStringLiteral("out/m.d"));
    QVERIFY(writeFile(header, kPreviousHeader));
    QVERIFY(writeFile(depfile, "earlier: \\\n  depfile\n"));

    // Held by the test until the end, so the run can never get past this point and only the signal
    // can end it.
    passbake::platform::FileLock lock;
    QVERIFY(passbake::platform::lockFile(dir.filePath(QStringLiteral("out/.passbake.lock")), lock)
            == passbake::platform::Locking::Locked);
    QProcess process;
    QCOMPARE(startRun(process, work.path(),
                      {QStringLiteral("--shaders-dir"), kShaders, QStringLiteral("--out"), header,
                       QStringLiteral("--depfile"), depfile}),
             testsupport::retiredNotices(9));
    // Gives the run time to reach the lock after its notices. The check that it is still running
    // rules out that it finished without waiting.
    QTest::qWait(100);
    QCOMPARE(process.state(), QProcess::Running);
    // Sends SIGTERM, number 15, so the expected status is 128 + 15 = 143. The call that waits for
    // the lock has to return when the signal comes and not be started again.
    process.terminate();
    const Outcome outcome = testsupport::outcomeOf(process);
    QCOMPARE(outcome.standardError, QByteArray("passbake: interrupted; every output is as it was\n"));
    QCOMPARE(outcome.status, 143);
    QCOMPARE(readFile(header), kPreviousHeader);
    QCOMPARE(readFile(depfile), QByteArray("earlier: \\\n  depfile\n"));
    // The lock file is still listed because it is the test's. A run that removed it on its way out
    // would let a third run in while the holder believes it has the lock.
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("out"))),
             (QStringList{QStringLiteral(".passbake.lock"), QStringLiteral("m.d"), QStringLiteral("m.h")}));
    passbake::platform::unlockFile(lock);
    // Releasing the lock removes its file, and with it the last trace beside the outputs.
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("out"))), (QStringList{QStringLiteral("m.d"), QStringLiteral("m.h")}));
}

// A FIFO at --out that nobody reads holds the run in its open; SIGINT ends
// that wait as it ends any blocked call, and the FIFO stays as it was.
void BadInputTest::interruptedOpeningAFifo()
{
    if (onWindows())
        QSKIP("a FIFO is POSIX-only");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QDir dir(work.path());
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), dir.filePath(kShaders)));
    // The directory has to exist before the FIFO can be made in it.
    const QString pipe = dir.filePath(QStringLiteral("out/pipe"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("out"))) && badinput::makeFifo(pipe));

    QProcess process;
    // Opening a FIFO for writing waits until someone opens it for reading, and nobody does here.
    // The notices come before that, so they can still be compared.
    QCOMPARE(startRun(process, work.path(), {QStringLiteral("--shaders-dir"), kShaders, QStringLiteral("--out"), pipe}),
             testsupport::retiredNotices(9));
    QTest::qWait(100);
    QCOMPARE(process.state(), QProcess::Running);
    // SIGINT is number 2, so the status is 130. It is sent by a helper because QProcess has no
    // call for it.
    QVERIFY(badinput::interrupt(process));
    const Outcome outcome = testsupport::outcomeOf(process);
    QCOMPARE(outcome.standardError, QByteArray("passbake: interrupted; every output is as it was\n"));
    QCOMPARE(outcome.status, 130);
    // "other" is the snapshot's word for an entry that is neither file nor directory, so this says
    // that the FIFO is still one and that nothing else was left in the directory.
    QCOMPARE(testsupport::snapshotOf(dir.filePath(QStringLiteral("out"))),
             (testsupport::Snapshot{{QStringLiteral("pipe"), QByteArray("other")}}));
}

// A run killed part way through its commit leaves files named as the run's
// own, and only those; the next run on the same outputs removes them all.
void BadInputTest::killedRunLeftovers_data()
{
    // Where the run is killed. The path must be absolute, and its mark is filled in by the test
    // itself, not by the harness.
    QTest::addColumn<QString>("fault"); // @WORK@ stands for the work directory

    // At this point only temporary files exist and no output has been replaced.
    QTest::newRow("killed at the fsync of the depfile's temporary file")
        << QStringLiteral("PASSBAKE_FAIL_FSYNC=@WORK@/out/m.d");
    QTest::newRow("killed at the rename of the depfile, the header and pictures renamed")
        << QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/out/m.d");
    // The middle of the renames: some pictures are new, others old, and the files kept for undoing
    // are still there.
    QTest::newRow("killed at the rename of the seventh picture")
        << QStringLiteral("PASSBAKE_FAIL_RENAME=@WORK@/g/crt-consumer.dot");
}

void BadInputTest::killedRunLeftovers()
{
    QFETCH(QString, fault);

    if (onWindows())
        QSKIP("SIGKILL is POSIX-only");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString workPath = QFileInfo(work.path()).canonicalFilePath();
    const QDir dir(workPath);
    QVERIFY(testsupport::copyTree(testsupport::sampleShadersDir(), dir.filePath(kShaders)));
    // Every output exists beforehand, so the run has to keep the previous ones under second names
    // and leaves those behind as well. It also makes the lists of names before and after
    // comparable.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("out/m.h")), kPreviousHeader));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("out/m.d")), "earlier: \\\n  depfile\n"));
    for (const QString &name : presetNames())
        QVERIFY(writeFile(dir.filePath(QStringLiteral("g/%1.dot").arg(name)), "old picture\n"));
    const QStringList outDirs = {QStringLiteral("out"), QStringLiteral("g")};
    // Only names are recorded, since after the kill some outputs may be new and some old. That
    // mixture is expected; names that do not belong are not.
    QMap<QString, QStringList> before;
    for (const QString &outDir : outDirs)
        before.insert(outDir, entriesOf(dir.filePath(outDir)));
    const QStringList arguments = {QStringLiteral("--shaders-dir"), kShaders, QStringLiteral("--out"),
                                   QStringLiteral("out/m.h"), QStringLiteral("--depfile"), QStringLiteral("out/m.d"),
                                   QStringLiteral("--graph-dir"), QStringLiteral("g"), QStringLiteral("--quiet")};

    // Signal 9 cannot be caught, so the run has no chance to tidy up and what is left is exactly
    // what its steps had made. The outputs are relative in the arguments, while the fault is given
    // by the absolute path.
    const Outcome killed = testsupport::runTool(workPath, arguments, QByteArray(),
                                                {QStringLiteral("PASSBAKE_RAISE=9"), QString(fault).replace(QStringLiteral("@WORK@"), workPath)});
    // A process ended by this signal has no exit status of its own, and the helper gives -1. An
    // ordinary failure would show that the signal never came.
    QCOMPARE(killed.status, -1);
    int left = 0;
    for (const QString &outDir : outDirs) {
        for (const QString &name : entriesOf(dir.filePath(outDir))) {
            // Names that were there before are the outputs themselves. Anything else must follow
            // the naming rule, for the next run finds leftovers by that rule and could not remove
            // a file named otherwise.
            if (before.value(outDir).contains(name))
                continue;
            QVERIFY2(isPassbakeFileName(name), qPrintable(outDir + QLatin1Char('/') + name));
            ++left;
        }
    }
    // Without this the test would also pass if the kill had come before the first file was made,
    // and the cleaning would not be tried.
    QVERIFY(left > 0);

    // The same arguments without a fault, so the same directories are visited. The empty standard
    // error shows that leftovers are no reason for a warning.
    const Outcome next = testsupport::runTool(workPath, arguments);
    QCOMPARE(next.standardError, QByteArray());
    QCOMPARE(next.status, 0);
    // The names are equal to those at the start: every leftover has gone, no output is missing and
    // the lock file has been removed.
    for (const QString &outDir : outDirs)
        QCOMPARE(entriesOf(dir.filePath(outDir)), before.value(outDir));
    QCOMPARE(readFile(dir.filePath(QStringLiteral("out/m.h"))), expectedGolden({}));
}

// Starts the test with a QCoreApplication and no window system, so it runs on a machine without a
// display.
QTEST_GUILESS_MAIN(BadInputTest)
#include "tst_badinput.moc"
