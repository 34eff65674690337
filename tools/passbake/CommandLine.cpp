#include "CommandLine.h"

#include "Platform.h"

#include <algorithm>
#include <iterator>

namespace passbake {

namespace {

// What the parse does with an option.
enum class OptionRole {
    Path,              // takes the next argument, into its field of CommandLine
    DiagnosticsFormat, // takes the next argument, "plain" or "gcc"
    Quiet,             // stands alone, where a pair could begin
    Help,              // stands alone, wherever it stands
    Version,           // stands alone, wherever it stands
};

struct OptionEntry {
    CommandLineOption option;
    OptionRole role;
    QString CommandLine::*field; // where a Path option's value goes
};

constexpr OptionEntry kOptions[] = {
    {{"--shaders-dir", nullptr, "<path>", "the shader tree (vulkan/components/, NAME.glslp)"},
     OptionRole::Path, &CommandLine::shadersDir},
    {{"--out", nullptr, "<path>", "the generated header to write"}, OptionRole::Path, &CommandLine::outputPath},
    {{"--graph-dir", nullptr, "<dir>", "also write one Graphviz picture per preset, NAME.dot"},
     OptionRole::Path, &CommandLine::graphDir},
    {{"--depfile", nullptr, "<path>", "also write a Make-syntax list of the inputs read"},
     OptionRole::Path, &CommandLine::depfilePath},
    {{"--depfile-target", nullptr, "<path>", "the depfile's target (default: the --out path)"},
     OptionRole::Path, &CommandLine::depfileTarget},
    {{"--spirv-dir", nullptr, "<dir>", "check the graphs against the programs NAME.frag.spv"},
     OptionRole::Path, &CommandLine::spirvDir},
    {{"--diagnostics", nullptr, "plain|gcc", "one passbake: line, or file:line:column: errors"},
     OptionRole::DiagnosticsFormat, nullptr},
    {{"--quiet", nullptr, nullptr, "leave out the notices of retired .glslp files"}, OptionRole::Quiet, nullptr},
    {{"--help", "-h", nullptr, "print this help and exit"}, OptionRole::Help, nullptr},
    {{"--version", nullptr, nullptr, "print the version and exit"}, OptionRole::Version, nullptr},
};

const OptionEntry *optionNamed(const QByteArray &argument)
{
    for (const OptionEntry &entry : kOptions) {
        if (argument == entry.option.name || (entry.option.shortName && argument == entry.option.shortName))
            return &entry;
    }
    return nullptr;
}

// The shaders directory and the output path are what a run cannot do without;
// values holds the raw value of each option, in table order.
bool requiredValuesGiven(const QByteArrayList &values)
{
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        const bool required =
            kOptions[o].field == &CommandLine::shadersDir || kOptions[o].field == &CommandLine::outputPath;
        if (required && values.at(qsizetype(o)).isEmpty())
            return false;
    }
    return true;
}

// The first --help, -h or --version among all the arguments: a stray word
// before one shifts the pairs, and the user asking for help is not to be told
// the usage line instead.
ParseResult standaloneRequest(const QByteArrayList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const OptionEntry *entry = optionNamed(arguments.at(i));
        if (entry && entry->role == OptionRole::Help)
            return ParseResult::Help;
        if (entry && entry->role == OptionRole::Version)
            return ParseResult::Version;
    }
    return ParseResult::Parsed;
}

// "  -h, --help" or "  --out <path>": an option's names and value as --help lists them.
QString optionSynopsis(const CommandLineOption &option)
{
    QString synopsis = QStringLiteral("  ");
    if (option.shortName)
        synopsis += QLatin1String(option.shortName) + QStringLiteral(", ");
    synopsis += QLatin1String(option.name);
    if (option.value)
        synopsis += QLatin1Char(' ') + QLatin1String(option.value);
    return synopsis;
}

bool parseDiagnosticStyle(const QByteArray &value, DiagnosticStyle &style, Diagnostic *error)
{
    if (value == "plain" || value == "gcc") {
        style = value == "gcc" ? DiagnosticStyle::Gcc : DiagnosticStyle::Plain;
        return true;
    }
    *error = diagnostic(QStringLiteral("unknown --diagnostics format '%1': it is plain or gcc")
                            .arg(QString::fromLocal8Bit(value)));
    return false;
}

} // namespace

QList<CommandLineOption> commandLineOptions()
{
    QList<CommandLineOption> options;
    for (const OptionEntry &entry : kOptions)
        options.append(entry.option);
    return options;
}

QString helpText()
{
    const QList<CommandLineOption> options = commandLineOptions();
    QStringList synopses;
    qsizetype width = 0;
    for (const CommandLineOption &option : options) {
        synopses.append(optionSynopsis(option));
        width = std::max(width, synopses.last().size());
    }
    QStringList lines = {
        QStringLiteral("usage: passbake --shaders-dir <path> --out <path> [options]"),
        QStringLiteral("Compiles the first-party shader presets, read from a shader tree, into one"),
        QStringLiteral("generated C++ header of validated render graphs, once per build."),
        QString(),
        QStringLiteral("Options (a value is the argument after its option):"),
    };
    for (qsizetype o = 0; o < options.size(); ++o)
        lines.append(synopses.at(o).leftJustified(width + 2) + QLatin1String(options.at(o).summary));
    return lines.join(QLatin1Char('\n'));
}

QString versionText()
{
    return QStringLiteral("passbake " PASSBAKE_VERSION);
}

ParseResult parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, Diagnostic *error)
{
    const ParseResult request = standaloneRequest(arguments);
    if (request != ParseResult::Parsed)
        return request;
    // Options come in pairs: only an argument where a pair begins is compared
    // with an option name, so a stray word swallows the argument after it.
    // --quiet has no value and stands alone there, even as the last argument.
    QByteArrayList values(std::size(kOptions));
    QByteArray diagnostics = "plain";
    qsizetype i = 1;
    while (i < arguments.size()) {
        const OptionEntry *entry = optionNamed(arguments.at(i));
        if (entry && entry->role == OptionRole::Quiet) {
            commandLine.quiet = true;
            ++i;
            continue;
        }
        if (i + 1 == arguments.size())
            break;
        if (entry && entry->role == OptionRole::Path)
            values[entry - kOptions] = arguments.at(i + 1);
        else if (entry && entry->role == OptionRole::DiagnosticsFormat)
            diagnostics = arguments.at(i + 1);
        i += 2;
    }
    if (!requiredValuesGiven(values))
        return ParseResult::Usage;
    if (!parseDiagnosticStyle(diagnostics, commandLine.diagnostics, error))
        return ParseResult::Refused;
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        const OptionEntry &entry = kOptions[o];
        if (entry.role == OptionRole::Path
            && !platform::argumentText(values.at(qsizetype(o)), commandLine.*entry.field)) {
            *error = diagnostic(QString::asprintf("the value of %s is not valid in %s", entry.option.name,
                                                  platform::kArgumentEncoding));
            return ParseResult::Refused;
        }
    }
    return ParseResult::Parsed;
}

} // namespace passbake
