// End-to-end: --spirv-dir over fragment programs compiled in the test, the
// sample tree's with the Slang compiler's WebAssembly build and glslc or
// glslangValidator, and small fault sources of their own. Each fault row puts
// one compiled program (or bytes that are none) where a component's program
// belongs and checks the exit status, the exact messages in both forms and
// that the header of an earlier run stays as it was.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using testsupport::compileGlsl;
using testsupport::compileSlang;
using testsupport::readFile;
using testsupport::runPassbake;
using testsupport::writeFile;

namespace {

// The macro is joined to the literal after it at compile time, so the build has to define it as a
// quoted string. The same goes for PASSBAKE_SOURCE_DIR below.
const char kFixturesDir[] = PASSBAKE_FIXTURES_DIR "/spirv";
const char kGoldenHeader[] = PASSBAKE_SOURCE_DIR "/tests/golden/RenderGraphManifest.h";
// prepareWork() puts this text at out/h.h before a run. A failing run must leave it byte for byte,
// while a passing one must replace it with the golden header, so either outcome shows in the file.
const QByteArray kPreviousHeader = "// header of an earlier run\n";
QString componentsDir(const QString &shadersDir)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components"));
}

// Copies the word out instead of casting the pointer, since the bytes need not be aligned for a
// quint32. The index counts words, is not checked against the size, and the value comes in the
// host's byte order.
quint32 wordAt(const QByteArray &bytes, qsizetype index)
{
    quint32 word = 0;
    std::memcpy(&word, bytes.constData() + index * 4, 4);
    return word;
}

// The header of a module of the given version, then words.
QByteArray moduleWords(quint32 version, const QList<quint32> &words)
{
    // The five header words are magic number, version, generator, id bound and schema. The given
    // words therefore start at word 5, which is the position the expected messages name.
    QList<quint32> all{0x07230203u, version, 0, 8, 0};
    all += words;
    // This constructor copies the bytes, so the result does not depend on the local list after the
    // return.
    return QByteArray(reinterpret_cast<const char *>(all.constData()), all.size() * 4);
}

// The program with its fragment entry point turned into a vertex one.
QByteArray withoutFragmentEntryPoint(QByteArray bytes)
{
    // Starts behind the five header words and steps by each instruction's word count, the upper
    // half of its first word. A count of 0 would keep the loop in place for ever, so the input has
    // to be a well-formed module.
    for (qsizetype at = 5; at < bytes.size() / 4; at += wordAt(bytes, at) >> 16) {
        // Opcode 15 is OpEntryPoint, and the word after it holds the execution model: 4 for
        // Fragment, 0 for Vertex. Zeroing those four bytes changes the stage and leaves the
        // module's length and other words alone.
        if ((wordAt(bytes, at) & 0xffffu) == 15)
            std::memset(bytes.data() + (at + 1) * 4, 0, 4);
    }
    return bytes;
}

// The cause is filled in by the last arg() call, so a "%1" or "%2" inside it is not taken for a
// place marker by a later call. The row whose resource is named "%2%1x" depends on this. The
// program's path appears twice because the gcc form starts with it as the location and the message
// names it again.
QByteArray failureLine(const char *preset, int pass, const char *component, const QString &cause)
{
    const QString program = QStringLiteral("spv/%1.frag.spv").arg(QLatin1String(component));
    return QStringLiteral("%1: error: preset '%2' pass %3 ('%4'): %1 %5\n")
        .arg(program, QLatin1String(preset))
        .arg(pass)
        .arg(QLatin1String(component), cause)
        .toUtf8();
}

// The stock component serves the edge smoother's first pass and the stock
// preset: each preset's line for every cause, in preset order.
QByteArray stockLines(const QStringList &causes)
{
    // The presets form the outer loop and the causes the inner one. Two causes A and B give four
    // lines: A and B for no-pixels, then A and B for stock.
    QByteArray lines;
    for (const char *preset : {"no-pixels", "stock"}) {
        for (const QString &cause : causes)
            lines += failureLine(preset, 0, "stock", cause);
    }
    return lines;
}

// Most rows have a single cause; the braces make a list of one, which picks the other overload
// instead of calling this one again.
QByteArray stockLines(const QString &cause)
{
    return stockLines(QStringList{cause});
}

// The rewind component is expected to fail in one preset, as its pass 0, so a cause gives one line
// here where stockLines() gives two.
QByteArray rewindLine(const QString &cause)
{
    return failureLine("rewind", 0, "rewind", cause);
}

// The line number is that of the first param directive in the fault source, which faults() copies
// over rewind.slang before the run. Moving that directive in the fixture means changing the number
// the row passes.
QByteArray slotNote(int line)
{
    return QStringLiteral("shaders/vulkan/components/rewind.slang:%1:1: note: the pass's slots are those of its "
                          "//! param directives, the first of them here\n")
        .arg(line)
        .toUtf8();
}

} // namespace

// Compiling is done once, in initTestCase(), and the results stay in m_compiled. Each test then
// works on its own copy from prepareWork(), so a row may delete or damage programs without
// reaching the next one.
class SpirvCheckTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sampleTreePasses_data();
    void sampleTreePasses();
    void faults_data();
    void faults();
    void plainFormStopsAtTheFirstPreset();

private:
    // A work directory with the sample tree as "shaders", its compiled
    // programs as "spv" and a header of an earlier run at "out/h.h".
    bool prepareWork(const QString &workDir);

    // Holds both directories named below and removes them from the disk when the test object is
    // destroyed.
    QTemporaryDir m_compiled;
    QString m_sampleDir;  // the sample tree's programs
    QString m_fixtureDir; // the fault sources' programs
};

// Qt Test calls this before the other test functions, and a skip or failure here keeps them from
// running. That is why the checks for the platform and the compiler stand here and not in each
// test.
void SpirvCheckTest::initTestCase()
{
    if (testsupport::onWindows())
        QSKIP("the programs are compiled by the build host's node and glslc, which a Windows program cannot start");
    const QString missing = testsupport::slangCompilerMissing();
    if (!missing.isEmpty()) {
        // On a developer's machine a missing compiler skips the tests. With CI set to exactly
        // "true" it fails them instead, so that a build server cannot report success without
        // having run them.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL(qPrintable(missing));
        QSKIP(qPrintable(missing));
    }
    QVERIFY(m_compiled.isValid());
    m_sampleDir = m_compiled.filePath(QStringLiteral("sample"));
    m_fixtureDir = m_compiled.filePath(QStringLiteral("fixtures"));
    QVERIFY(QDir().mkpath(m_sampleDir) && QDir().mkpath(m_fixtureDir));
    const QString components = componentsDir(testsupport::sampleShadersDir());
    QVERIFY(compileSlang(components, m_sampleDir));
    // gc-player-signal is GLSL, so it does not go through the Slang compiler but is compiled by
    // itself into the same directory.
    QVERIFY(compileGlsl(QStringLiteral("glslc"), QDir(components).filePath(QStringLiteral("gc-player-signal.frag")),
                        QDir(m_sampleDir).filePath(QStringLiteral("gc-player-signal.frag.spv"))));
    QVERIFY(compileSlang(QString::fromLatin1(kFixturesDir), m_fixtureDir));
    // The "-glsl" suffix keeps these programs apart from those of the Slang fixtures.
    // extra-binding exists in both languages, and without the suffix both would be written to
    // extra-binding.frag.spv.
    for (const char *fixture : {"extra-binding", "overridable-length", "computed-length"}) {
        const QString name = QLatin1String(fixture);
        QVERIFY(compileGlsl(QStringLiteral("glslc"),
                            QDir(QString::fromLatin1(kFixturesDir)).filePath(name + QStringLiteral(".frag")),
                            QDir(m_fixtureDir).filePath(name + QStringLiteral("-glsl.frag.spv"))));
    }
}

// Stops at the first step that fails and returns false. The runs start in workDir and use relative
// paths, which is why the expected messages can name "spv/stock.frag.spv" whatever the temporary
// directory is called.
bool SpirvCheckTest::prepareWork(const QString &workDir)
{
    const QDir work(workDir);
    return testsupport::copyTree(testsupport::sampleShadersDir(), work.filePath(QStringLiteral("shaders")))
        && testsupport::copyTree(m_sampleDir, work.filePath(QStringLiteral("spv")))
        && writeFile(work.filePath(QStringLiteral("out/h.h")), kPreviousHeader);
}

void SpirvCheckTest::sampleTreePasses_data()
{
    // The column has to be a QString even though the rows give plain literals: Qt Test turns a
    // const char pointer streamed into a row into a QString and checks that type against the
    // column.
    QTest::addColumn<QString>("glslCompiler");

    QTest::newRow("GLSL compiled with glslc") << "glslc";
    QTest::newRow("GLSL compiled with glslangValidator") << "glslangValidator";
}

void SpirvCheckTest::sampleTreePasses()
{
    QFETCH(QString, glslCompiler);

    QTemporaryDir work;
    QVERIFY(work.isValid() && prepareWork(work.path()));
    // Overwrites the program that prepareWork() copied, so the two rows differ just in the tool
    // that compiled this one file.
    QVERIFY(compileGlsl(glslCompiler, work.filePath(QStringLiteral("shaders/vulkan/components/gc-player-signal.frag")),
                        work.filePath(QStringLiteral("spv/gc-player-signal.frag.spv"))));
    const testsupport::RunResult run =
        runPassbake({QStringLiteral("--shaders-dir"), QStringLiteral("shaders"), QStringLiteral("--out"),
                     QStringLiteral("out/h.h"), QStringLiteral("--spirv-dir"), QStringLiteral("spv"),
                     QStringLiteral("--depfile"), QStringLiteral("out/h.d")},
                    work.path());
    QVERIFY(run.finished);
    // Compared before the exit code, because QCOMPARE leaves the function at the first mismatch
    // and the message says more about a failure than the number 1 does.
    QCOMPARE(run.standardError, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardOutput, testsupport::retiredNotices(9));
    // The same golden header is expected for both GLSL compilers: checking the programs must not
    // change what is generated.
    QCOMPARE(readFile(work.filePath(QStringLiteral("out/h.h"))), readFile(QString::fromLatin1(kGoldenHeader)));

    // Every program the run read is an input, each listed once.
    const QList<QByteArray> depfileLines = readFile(work.filePath(QStringLiteral("out/h.d"))).split('\n');
    const QStringList programs = QDir(work.filePath(QStringLiteral("spv"))).entryList(QDir::Files);
    // The fixed count keeps the loop below from passing over an empty directory. It has to follow
    // the number of programs in the sample tree.
    QCOMPARE(programs.size(), 34);
    for (const QString &program : programs) {
        // Whole lines are compared, with the indent and the trailing backslash that continues the
        // rule. A count of 0 means an input was left out, and 2 means it was listed twice.
        const QByteArray line = "  spv/" + program.toUtf8() + " \\";
        QVERIFY2(depfileLines.count(line) == 1, qPrintable(program));
    }
}

void SpirvCheckTest::faults_data()
{
    QTest::addColumn<QString>("component"); // whose program the row replaces
    QTest::addColumn<QString>("source");    // the fault source, copied over the component's; or empty
    QTest::addColumn<QString>("program");   // the fault source's compiled program; or empty
    QTest::addColumn<QByteArray>("bytes");  // what stands at the program's path without a program; with
                                            // one, "OLD=NEW": a name in it replaced by one as long
    QTest::addColumn<QByteArray>("error");

    // Source and program of one fixture go in together, so the notes, which point into the source,
    // match the program that is checked. The last column but one stays empty because no name is
    // replaced.
    const auto compiled = [](const char *name, const char *component, const char *fixture, const QByteArray &error) {
        QTest::newRow(name) << QString::fromLatin1(component)
                            << QStringLiteral("%1.slang").arg(QLatin1String(fixture))
                            << QStringLiteral("%1.frag.spv").arg(QLatin1String(fixture)) << QByteArray() << error;
    };
    // With 2 slots the indices 0 and 1 are valid, so 2 is the first one refused. The rows on stock
    // expect no slot note, since a pass with 0 slots has no param directive to point at.
    compiled("a slot read through a macro", "rewind", "macro-slot",
             rewindLine("reads pc.params[2], but the pass has 2 parameter slot(s)") + slotNote(3));
    compiled("a slot read split over two lines", "stock", "split-read",
             stockLines("reads pc.params[1], but the pass has 0 parameter slot(s)"));
    // An index that is not constant counts as reaching the whole array of 15 floats, so its
    // highest element, 14, is held against the 2 slots.
    compiled("a slot index computed at run time", "rewind", "computed-index",
             rewindLine("reads pc.params at an index computed at run time, which reaches up to pc.params[14], but "
                        "the pass has 2 parameter slot(s)")
                 + slotNote(3));
    compiled("the frame counter read through a macro", "stock", "macro-frame",
             stockLines("reads pc.frameCount, but the preset's graph uses neither pc.frameCount nor "
                        "pc.frameDirection"));
    compiled("a binding beyond the sampled inputs", "stock", "extra-binding",
             stockLines("samples 'Extra' at binding 1, but the pass has 1 sampled input(s)"));
    // The component is pass 3 of its preset despite the number in its name. Its 2 inputs take
    // bindings 0 and 1, which makes 2 the first binding outside.
    compiled("a binding past the inputs, with a note at the //! input line", "scalefx-pass2", "binding-past-inputs",
             failureLine("no-pixels", 3, "scalefx-pass2",
                         "samples 'Extra' at binding 2, but the pass has 2 sampled input(s)")
                 + "shaders/vulkan/components/scalefx-pass2.slang:3:1: note: the pass's inputs beyond its implicit "
                   "ones are those of its //! input directives, the last of them here\n");
    compiled("another descriptor set", "stock", "other-set",
             stockLines("samples 'Source' in descriptor set 1, but the renderer binds the pass's inputs in set 0"));
    // Both members are four bytes long, so each lands on the other's offset. The lines come in the
    // order the program declares the members, which puts frameDirection at 60 first.
    compiled("members in another order", "rewind", "swapped-members",
             rewindLine("declares push-constant member 'frameDirection' at offset 60, where the renderer pushes it "
                        "at offset 64")
                 + rewindLine("declares push-constant member 'frameCount' at offset 64, where the renderer pushes "
                              "it at offset 60"));
    // Sixteen floats of 4 bytes end at byte 64 instead of 60, so frameCount moves with them and
    // the one mistake gives two lines.
    compiled("sixteen parameter floats", "rewind", "sixteen-params",
             rewindLine("declares push-constant member 'params' as 16 floats, more than the 15 the renderer pushes")
                 + rewindLine("declares push-constant member 'frameCount' at offset 64, where the renderer pushes "
                              "it at offset 60"));
    // Three causes for two presets make six lines. Here each cause names its entry point, which
    // the rows about a single entry point do not expect.
    compiled("a second fragment entry point", "stock", "second-entry-point",
             stockLines({"entry point 'secondMain' reads pc.params[14], but the pass has 0 parameter slot(s)",
                         "entry point 'secondMain' reads pc.frameCount, but the preset's graph uses neither "
                         "pc.frameCount nor pc.frameDirection",
                         "entry point 'secondMain' samples 'Extra' at binding 7, but the pass has 1 sampled input(s)"}));
    compiled("the parameter block without [[vk::push_constant]]", "stock", "uniform-block",
             stockLines("uses uniform buffer 'pc' in descriptor set 0 at binding 1, which the renderer never binds"));
    compiled("a texture and a sampler apart", "stock", "separate-sampler",
             stockLines({"samples 'Picture' at binding 5, but the pass has 1 sampled input(s)",
                         "samples 'Smooth' at binding 6, but the pass has 1 sampled input(s)"}));
    // A name from the module is no format: "%1" in it stays as it is.
    QTest::newRow("a name holding %2 and %1")
        << "stock" << "extra-binding.slang" << "extra-binding.frag.spv" << QByteArray("Extra=%2%1x")
        << stockLines("samples '%2%1x' at binding 1, but the pass has 1 sampled input(s)");
    QTest::newRow("a GLSL binding beyond the sampled inputs")
        << "gc-player-signal" << "extra-binding.frag" << "extra-binding-glsl.frag.spv" << QByteArray()
        << failureLine("gc-player-signal", 0, "gc-player-signal",
                       "samples 'Extra' at binding 1, but the pass has 1 sampled input(s)");
    // The length is a specialization constant, and the value it has by default, 16, is the one
    // compared with the limit of 15.
    QTest::newRow("a GLSL array length from a specialization constant")
        << "gc-player-signal" << "overridable-length.frag" << "overridable-length-glsl.frag.spv" << QByteArray()
        << failureLine("gc-player-signal", 0, "gc-player-signal",
                       "declares push-constant member 'params' as 16 floats, more than the 15 the renderer pushes");
    QTest::newRow("a GLSL array length computed from a specialization constant")
        << "gc-player-signal" << "computed-length.frag" << "computed-length-glsl.frag.spv" << QByteArray()
        << failureLine("gc-player-signal", 0, "gc-player-signal",
                       "declares push-constant member 'params' with a length computed from specialization "
                       "constants, which the check does not evaluate");

    // An empty source makes faults() write the bytes to the program's path as they are. They must
    // not equal "remove", "directory" or "vertex", which faults() takes as commands.
    const auto broken = [](const char *name, const QByteArray &bytes, const QString &cause) {
        QTest::newRow(name) << "stock" << "" << "" << bytes << stockLines(cause);
    };
    QTest::newRow("no program") << "stock" << "" << "" << QByteArray("remove") << stockLines("does not exist");
    // Something exists at the path but cannot be read as a file, so the message has to differ from
    // that of a missing program.
    QTest::newRow("a directory") << "stock" << "" << "" << QByteArray("directory") << stockLines("cannot be read");
    broken("no whole number of words", QByteArray(7, '\x07'),
           "is no valid SPIR-V module: its 7 bytes are no whole number of 4-byte words");
    // The four bytes read as 0xdeadbeef in little-endian order. The 16 zero bytes complete the
    // 20-byte header, so the module is not refused for its length.
    broken("another magic number", QByteArray("\xef\xbe\xad\xde", 4) + QByteArray(16, '\0'),
           "is no valid SPIR-V module: its magic number is 0xdeadbeef, not 0x07230203");
    broken("SPIR-V 1.7", moduleWords(0x00010700u, {}),
           "is no valid SPIR-V module: its version word 0x00010700 (1.7) is none of SPIR-V 1.0 to 1.6");
    // 0x00040011 announces 4 words in its upper half, but just this word and one more follow the
    // header.
    broken("a truncated instruction", moduleWords(0x00010000u, {0x00040011u, 1u}),
           "is no valid SPIR-V module: the instruction at word 5 runs past the end: 4 words, 2 left");
    broken("a word count of 0", moduleWords(0x00010000u, {0u}),
           "is no valid SPIR-V module: the instruction at word 5 has a word count of 0");
    // One word long with opcode 0xffff, which is 65535. Its length is right, so the module passes
    // the length checks and it is the parser that refuses it.
    broken("an unknown opcode", moduleWords(0x00010000u, {0x0001ffffu}),
           "is no valid SPIR-V module: the parser refuses it: Invalid opcode: 65535");
    QTest::newRow("no fragment entry point") << "stock" << "" << "" << QByteArray("vertex")
                                             << stockLines("has no fragment entry point");
}

void SpirvCheckTest::faults()
{
    QFETCH(QString, component);
    QFETCH(QString, source);
    QFETCH(QString, program);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, error);

    QTemporaryDir work;
    QVERIFY(work.isValid() && prepareWork(work.path()));
    const QString target = work.filePath(QStringLiteral("spv/%1.frag.spv").arg(component));
    // With a source the fixture replaces both files of the component; without one, bytes is a
    // command or the raw content of the program.
    if (!source.isEmpty()) {
        // The suffix comes from the fixture, so macro-slot.slang replaces rewind.slang and
        // extra-binding.frag replaces gc-player-signal.frag.
        const QString sourceTarget = work.filePath(QStringLiteral("shaders/vulkan/components/%1.%2")
                                                       .arg(component, QFileInfo(source).suffix()));
        // QFile::copy() refuses to overwrite, so the old file has to go first. A failing removal
        // also shows that the row names a component with no source of that suffix.
        QVERIFY(QFile::remove(sourceTarget));
        QVERIFY(QFile::copy(QDir(QString::fromLatin1(kFixturesDir)).filePath(source), sourceTarget));
        QVERIFY(QFile::remove(target));
        QVERIFY(QFile::copy(QDir(m_fixtureDir).filePath(program), target));
        if (!bytes.isEmpty()) {
            const QList<QByteArray> names = bytes.split('=');
            // The name is part of an instruction whose word count is fixed, so another length
            // would shift the words behind it. "Extra" and "%2%1x" are both 5 bytes long.
            QVERIFY(names.size() == 2 && names.first().size() == names.last().size());
            QByteArray module = readFile(target);
            QVERIFY(module.contains(names.first()));
            QVERIFY(writeFile(target, module.replace(names.first(), names.last())));
        }
    } else if (bytes == "remove") {
        QVERIFY(QFile::remove(target));
    } else if (bytes == "directory") {
        QVERIFY(QFile::remove(target) && QDir().mkdir(target));
    } else if (bytes == "vertex") {
        QVERIFY(writeFile(target, withoutFragmentEntryPoint(readFile(target))));
    } else {
        QVERIFY(writeFile(target, bytes));
    }

    const QStringList arguments{QStringLiteral("--shaders-dir"), QStringLiteral("shaders"),
                                QStringLiteral("--out"),         QStringLiteral("out/h.h"),
                                QStringLiteral("--spirv-dir"),   QStringLiteral("spv")};
    // The gcc form comes first and is compared as a whole, so a missing, additional or reordered
    // line fails the row.
    const testsupport::RunResult run =
        runPassbake(arguments + QStringList{QStringLiteral("--diagnostics"), QStringLiteral("gcc")}, work.path());
    QVERIFY(run.finished);
    QCOMPARE(run.standardError, error);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readFile(work.filePath(QStringLiteral("out/h.h"))), kPreviousHeader);

    // The plain form is one line, whatever the number of causes: the first
    // error line's text.
    const QByteArray firstLine = error.left(error.indexOf('\n') + 1);
    const QByteArray errorMark = ": error: ";
    // Drops the location and the mark: "spv/stock.frag.spv: error: preset 'stock' ..." becomes
    // "passbake: preset 'stock' ...". The line break stays, as firstLine was cut just behind it.
    const QByteArray plainLine = "passbake: " + firstLine.mid(firstLine.indexOf(errorMark) + errorMark.size());
    // Runs in the same directory as the gcc form, whose run has just been shown to leave the
    // earlier header in place.
    const testsupport::RunResult plain = runPassbake(arguments, work.path());
    QVERIFY(plain.finished);
    QCOMPARE(plain.standardError, plainLine);
    QCOMPARE(plain.exitCode, 1);
    QCOMPARE(readFile(work.filePath(QStringLiteral("out/h.h"))), kPreviousHeader);
}

// The missing program serves two presets, yet the plain form reports it for no-pixels alone, the
// first in preset order.
void SpirvCheckTest::plainFormStopsAtTheFirstPreset()
{
    QTemporaryDir work;
    QVERIFY(work.isValid() && prepareWork(work.path()));
    QVERIFY(QFile::remove(work.filePath(QStringLiteral("spv/stock.frag.spv"))));
    const testsupport::RunResult run = runPassbake(
        {QStringLiteral("--shaders-dir"), QStringLiteral("shaders"), QStringLiteral("--out"), QStringLiteral("out/h.h"),
         QStringLiteral("--spirv-dir"), QStringLiteral("spv"), QStringLiteral("--depfile"), QStringLiteral("out/h.d")},
        work.path());
    QVERIFY(run.finished);
    QCOMPARE(run.standardError,
             QByteArray("passbake: preset 'no-pixels' pass 0 ('stock'): spv/stock.frag.spv does not exist\n"));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readFile(work.filePath(QStringLiteral("out/h.h"))), kPreviousHeader);
    // A depfile left by a failed run could make the build system treat the header as up to date,
    // so none may be written.
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("out/h.d"))));
}

QTEST_GUILESS_MAIN(SpirvCheckTest)
#include "tst_spirvcheck.moc"
