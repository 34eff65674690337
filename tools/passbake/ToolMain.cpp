#include "ToolMain.h"

#include "CommandLine.h"
#include "Driver.h"
#include "RunOutputs.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The status a shell gives a command a signal ended: a run stopped by one
// says so the same way, after putting its outputs back.
constexpr int kStatusAfterSignal = 128;

// A run matches the scans' patterns against a few hundred lines, fewer than it
// takes for compiling them to machine code to pay off (docs/performance.md has
// the measurement). Qt reads the setting when it compiles the first pattern, so
// this comes before anything else; a QT_ENABLE_REGEXP_JIT set by the user wins.
void matchPatternsWithoutJit()
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

// The tool throws nothing of its own, so what ends a run here is an
// allocation that failed: std::bad_alloc from operator new or from Qt's
// containers, std::length_error for a size beyond what a container holds.
// Nothing is unwound, and no output has been touched yet unless the outputs
// are being committed: kMemoryForCommit makes running out there unlikely, not
// impossible.
[[noreturn]] void reportOutOfMemory()
{
    std::fputs("passbake: out of memory\n", stderr);
    std::_Exit(1);
}

// Held while the presets are gathered and released before the outputs are
// written, so that the writing, which allocates little, still finds memory
// when gathering took nearly all there is. Address space is what a limit such
// as ulimit -v counts, so the block is not touched.
constexpr std::size_t kMemoryForCommit = 8 * 1024 * 1024;

void printLine(std::FILE *stream, const QString &line)
{
    std::fputs(passbake::platform::messageBytes(line).append('\n').constData(), stream);
}

void printFailures(passbake::DiagnosticStyle style, const QList<passbake::Diagnostic> &failures)
{
    for (const passbake::Diagnostic &failure : failures) {
        if (style == passbake::DiagnosticStyle::Plain) {
            printLine(stderr, passbake::plainForm(failure));
            continue;
        }
        for (const QString &line : passbake::compilerForm(failure))
            printLine(stderr, line);
    }
}

} // namespace

int passbake::toolMain(int argc, char *argv[], platform::Files &files)
{
    matchPatternsWithoutJit();
    std::set_terminate(reportOutOfMemory);
    passbake::platform::prepareProcess();

    // Read before the application object exists, which may take arguments it
    // recognises as its own out of argv.
    const QByteArrayList arguments = passbake::platform::commandLineArguments(argc, argv);
    QCoreApplication application(argc, argv);

    passbake::CommandLine commandLine;
    QStringList warnings;
    passbake::Diagnostic failure;
    switch (passbake::parseCommandLine(arguments, commandLine, warnings, &failure)) {
    case passbake::ParseResult::Usage:
        std::fputs("usage: passbake --shaders-dir <path> --out <path>\n", stderr);
        return 1;
    case passbake::ParseResult::Help:
        printLine(stdout, passbake::helpText());
        return 0;
    case passbake::ParseResult::Version:
        printLine(stdout, passbake::versionText());
        return 0;
    case passbake::ParseResult::Refused:
        printFailures(commandLine.diagnostics, {failure});
        return 1;
    case passbake::ParseResult::Parsed:
        break;
    }
    // Only a run that goes on is told what it skipped: a refused command line
    // gets its one line.
    for (const QString &warning : warnings)
        printLine(stderr, passbake::warningForm(warning));

    const passbake::FailurePolicy policy = commandLine.diagnostics == passbake::DiagnosticStyle::Gcc
        ? passbake::FailurePolicy::EveryPreset
        : passbake::FailurePolicy::StopAtFirst;
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    passbake::DiskSourceFiles disk(files);
    // Volatile, so that the allocation is not optimised away with its free.
    void *volatile memoryForCommit = std::malloc(kMemoryForCommit);
    const bool gathered = passbake::gatherAllPresets(disk, commandLine.shadersDir, policy, run, failures,
                                                     commandLine.spirvDir);
    if (passbake::platform::interruption()) {
        std::free(memoryForCommit);
        printFailures(commandLine.diagnostics, {passbake::interruptedRun()});
        return kStatusAfterSignal + passbake::platform::interruption();
    }
    // A header or depfile captured from standard output must hold nothing else.
    std::FILE *noticeStream = passbake::writesStandardOutput(commandLine, run) ? stderr : stdout;
    if (!commandLine.quiet) {
        for (const QString &notice : run.notices)
            printLine(noticeStream, notice);
    }
    // Out before any output is written, which may stand on the same file.
    std::fflush(noticeStream);
    std::free(memoryForCommit);
    if (gathered && !passbake::writeRunOutputs(files, commandLine, run, &failure))
        failures.append(failure);
    printFailures(commandLine.diagnostics, failures);
    if (failures.isEmpty())
        return 0;
    return passbake::platform::interruption() ? kStatusAfterSignal + passbake::platform::interruption() : 1;
}
