#include "Driver.h"
#include "RunOutputs.h"

#include <QByteArrayList>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

// A run matches the scans' patterns against a few hundred lines, fewer than it
// takes for compiling them to machine code to pay off: on the sample tree that
// took a sixth of the run's instructions. Qt reads the setting when it compiles
// the first pattern, so this comes before anything else; a QT_ENABLE_REGEXP_JIT
// set by the user wins.
void matchPatternsWithoutJit()
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

void printLine(std::FILE *stream, const QString &line)
{
    std::fputs(line.toLocal8Bit().append('\n').constData(), stream);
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

int main(int argc, char *argv[])
{
    matchPatternsWithoutJit();
    // Past a file-size limit a write then fails with EFBIG, which is reported
    // like any other failed write, instead of killing the process part way.
    std::signal(SIGXFSZ, SIG_IGN);

    // Read before the application object exists, which may take arguments it
    // recognises as its own out of argv.
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    QCoreApplication application(argc, argv);

    passbake::CommandLine commandLine;
    passbake::Diagnostic failure;
    switch (passbake::parseCommandLine(arguments, commandLine, &failure)) {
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

    const passbake::FailurePolicy policy = commandLine.diagnostics == passbake::DiagnosticStyle::Gcc
        ? passbake::FailurePolicy::EveryPreset
        : passbake::FailurePolicy::StopAtFirst;
    passbake::RunRecord run;
    QList<passbake::Diagnostic> failures;
    passbake::DiskSourceFiles disk;
    const bool gathered = passbake::gatherAllPresets(disk, commandLine.shadersDir, policy, run, failures);
    if (!commandLine.quiet) {
        for (const QString &notice : run.notices)
            printLine(stdout, notice);
    }
    // The header may be standard output itself: the notices come before it.
    std::fflush(stdout);
    if (gathered && !passbake::writeRunOutputs(commandLine, run, &failure))
        failures.append(failure);
    printFailures(commandLine.diagnostics, failures);
    return failures.isEmpty() ? 0 : 1;
}
