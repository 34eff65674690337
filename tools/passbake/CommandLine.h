#pragma once

#include "Diagnostic.h"

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace passbake {

// How failures are printed: one "passbake: " line, or in the form compilers use.
enum class DiagnosticStyle { Plain, Gcc };

struct CommandLine {
    QString shadersDir;
    QString outputPath;
    QString depfilePath;   // optional: a Make-syntax depfile written with the header
    QString depfileTarget; // the depfile's target; the output path when not given
    QString graphDir;      // optional: one Graphviz file per preset
    QString spirvDir;      // optional: the compiled fragment programs the graphs are checked against
    DiagnosticStyle diagnostics = DiagnosticStyle::Plain;
    bool quiet = false; // the retired-preset notices are not printed
};

enum class ParseResult {
    Parsed,
    Usage,   // the shaders directory or the output path is missing or empty
    Refused, // a value the tool cannot use; the diagnostic says which
    Help,    // --help or -h was given: print helpText()
    Version, // --version was given: print versionText()
};

// One option the tool knows, as --help lists it.
struct CommandLineOption {
    const char *name;
    const char *shortName; // another spelling, or nullptr
    const char *value;     // the value's placeholder; nullptr for an option that takes none
    const char *summary;   // its one line in --help
};

// Every option the tool knows, in the order --help lists them.
QList<CommandLineOption> commandLineOptions();

// What the tool does and one line per option, as --help prints it.
QString helpText();

// "passbake <version>", the project's version.
QString versionText();

// Reads the options that take a value as pairs from the raw arguments after
// the program name, and --quiet, --help, -h and --version, which take none,
// wherever a pair could begin; the last occurrence wins. Every other argument
// where a pair could begin is skipped with its neighbour, and so is an option
// that is the last argument: warnings gets one line for each, naming what it
// skips and, for a near miss or a value joined by "=", the option meant.
// Only where a pair could begin is an argument an option: in a value's place
// "--help" is that value. The first --help, -h or --version decides. Refuses
// a diagnostics format other than "plain" and "gcc", an empty value of an
// option that may be left out, and a value that has no text naming the same
// file (see platform::argumentText).
ParseResult parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, QStringList &warnings,
                             Diagnostic *error);

} // namespace passbake
