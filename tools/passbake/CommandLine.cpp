#include "CommandLine.h"

#include "Platform.h"
#include "Spelling.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace passbake {

namespace {

// What the parse does with an option.
enum class OptionRole {
    Path,              // takes the next argument, into its field of CommandLine
    DiagnosticsFormat, // takes the next argument, "plain" or "gcc"
    Quiet,             // stands alone, where a pair could begin
    Help,              // stands alone, where a pair could begin
    Version,           // stands alone, where a pair could begin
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

// An argument as a warning names it; one that has no exact text is shown as
// near as it can be, since it names nothing.
QString argumentShown(const QByteArray &argument)
{
    QString text;
    platform::argumentText(argument, text);
    return text;
}

// The long names, or with the short ones too.
QSet<QString> optionNames(bool withShortNames)
{
    QSet<QString> names;
    for (const OptionEntry &entry : kOptions) {
        names.insert(QLatin1String(entry.option.name));
        if (withShortNames && entry.option.shortName)
            names.insert(QLatin1String(entry.option.shortName));
    }
    return names;
}

// The option an unknown one probably meant: the name before a "=", with the
// value after it as its own argument, or a long name within a few edits (a
// short name is a few edits from every short word, "--" included); empty when
// there is none.
QString optionMeant(const QString &argument)
{
    static const QSet<QString> kNames = optionNames(true);
    static const QSet<QString> kLongNames = optionNames(false);
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? argument : argument.first(equals);
    QString meant = kNames.contains(name) ? name : closestSpelling(name, kLongNames, kMaxSpellingEdits);
    if (meant.isEmpty() || equals < 0 || equals + 1 == argument.size())
        return meant;
    if (optionNamed(meant.toLatin1())->option.value)
        meant += QLatin1Char(' ') + argument.sliced(equals + 1);
    return meant;
}

// Why an argument where a pair could begin is skipped: entry is the option it
// names, if any, and next the argument after it, which goes with it, if any.
QString skippedArgumentWarning(const QByteArray &argument, const OptionEntry *entry, const QByteArray *next)
{
    const QString shown = argumentShown(argument);
    if (entry)
        return QStringLiteral("ignoring option '") + shown + QStringLiteral("' at the end, which has no value");
    if (argument.size() > 1 && argument.startsWith('-')) {
        const QString meant = optionMeant(shown);
        QString warning = QStringLiteral("ignoring unknown option '") + shown + QLatin1Char('\'');
        if (!meant.isEmpty())
            warning += QStringLiteral(" (did you mean '") + meant + QStringLiteral("'?)");
        return warning;
    }
    QString warning = QStringLiteral("ignoring argument '") + shown + QStringLiteral("', which is no option");
    if (next)
        warning += QStringLiteral(", and '") + argumentShown(*next) + QStringLiteral("' after it");
    return warning;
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
    *error = diagnostic(QStringLiteral("unknown --diagnostics format '") + argumentShown(value)
                        + QStringLiteral("': it is plain or gcc"));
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

ParseResult parseCommandLine(const QByteArrayList &arguments, CommandLine &commandLine, QStringList &warnings,
                             Diagnostic *error)
{
    // Options come in pairs: only an argument where a pair begins is compared
    // with an option name, so a stray word swallows the argument after it,
    // and an option name after an option is its value. The options that take
    // no value stand alone there, even as the last argument.
    QByteArrayList values(std::size(kOptions));
    QList<bool> given(std::size(kOptions));
    qsizetype i = 1;
    while (i < arguments.size()) {
        const OptionEntry *entry = optionNamed(arguments.at(i));
        if (entry && entry->role == OptionRole::Help)
            return ParseResult::Help;
        if (entry && entry->role == OptionRole::Version)
            return ParseResult::Version;
        if (entry && entry->role == OptionRole::Quiet) {
            commandLine.quiet = true;
            ++i;
            continue;
        }
        const bool last = i + 1 == arguments.size();
        if (entry && !last) {
            values[entry - kOptions] = arguments.at(i + 1);
            given[entry - kOptions] = true;
        } else {
            warnings.append(skippedArgumentWarning(arguments.at(i), entry, last ? nullptr : &arguments.at(i + 1)));
        }
        i += 2;
    }
    if (!requiredValuesGiven(values))
        return ParseResult::Usage;
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        if (kOptions[o].role == OptionRole::DiagnosticsFormat && given.at(qsizetype(o))
            && !parseDiagnosticStyle(values.at(qsizetype(o)), commandLine.diagnostics, error))
            return ParseResult::Refused;
    }
    for (std::size_t o = 0; o < std::size(kOptions); ++o) {
        const OptionEntry &entry = kOptions[o];
        if (entry.role != OptionRole::Path)
            continue;
        // An empty value, as an unset variable gives, would drop what the
        // option asks for, or make a file without a name.
        if (given.at(qsizetype(o)) && values.at(qsizetype(o)).isEmpty()) {
            *error = diagnostic(QStringLiteral("the value of ") + QLatin1String(entry.option.name)
                                + QStringLiteral(" is empty"));
            return ParseResult::Refused;
        }
        if (!platform::argumentText(values.at(qsizetype(o)), commandLine.*entry.field)) {
            *error = diagnostic(QString::asprintf("the value of %s is not valid in %s", entry.option.name,
                                                  platform::kArgumentEncoding));
            return ParseResult::Refused;
        }
    }
    return ParseResult::Parsed;
}

} // namespace passbake
