#include "ComponentSourceScan.h"

#include "SourceLines.h"

#include <QDir>
#include <QRegularExpression>

namespace passbake {

namespace {

QStringList directiveNames(const QString &path, const QRegularExpression &directive)
{
    QStringList names;
    forEachSourceLine(path, [&](const QString &line) {
        const QRegularExpressionMatch match = directive.match(line);
        if (match.hasMatch()) {
            const QString name = match.captured(1);
            if (!names.contains(name))
                names.append(name);
        }
        return true;
    });
    return names;
}

bool anyCodeLineMatches(const QString &path, const QRegularExpression &token)
{
    const QStringList lines = strippedCodeLines(path);
    for (const QString &line : lines) {
        if (token.match(line).hasMatch())
            return true;
    }
    return false;
}

// Appends the code of one line to code, leaving out comments. inBlockComment
// says whether a block comment is open at the start and is updated for the next line.
void appendCodeOfLine(const QString &line, bool &inBlockComment, QString &code)
{
    const qsizetype length = line.size();
    qsizetype i = 0;
    if (inBlockComment) {
        const qsizetype close = line.indexOf(QLatin1String("*/"));
        if (close < 0)
            return;
        i = close + 2;
        inBlockComment = false;
    }
    while (i < length) {
        const qsizetype slash = line.indexOf(QLatin1Char('/'), i);
        if (slash < 0 || slash + 1 >= length) {
            code.append(QStringView(line).mid(i));
            return;
        }
        code.append(QStringView(line).mid(i, slash - i));
        const QChar next = line.at(slash + 1);
        if (next == QLatin1Char('/'))
            return;
        if (next != QLatin1Char('*')) {
            code.append(line.at(slash));
            i = slash + 1;
            continue;
        }
        // The closing "*/" is searched only after the "/*", so "/*/" stays open.
        const qsizetype close = slash + 2 < length ? line.indexOf(QLatin1String("*/"), slash + 2) : -1;
        if (close < 0) {
            inBlockComment = true;
            return;
        }
        i = close + 2;
    }
}

} // namespace

QString slangComponentPath(const QString &shadersDir, const QString &component)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components/%1.slang").arg(component));
}

QStringList strippedCodeLines(const QString &path)
{
    QStringList codeLines;
    bool inBlockComment = false;
    forEachSourceLine(path, [&](const QString &line) {
        if (line.isEmpty())
            return true;
        QString code;
        code.reserve(line.size());
        appendCodeOfLine(line, inBlockComment, code);
        if (!code.trimmed().isEmpty())
            codeLines.append(code);
        return true;
    });
    return codeLines;
}

QStringList declaredAliasInputs(const QString &path)
{
    static const QRegularExpression kInputDirective(QStringLiteral("^\\s*//!\\s*input\\s+(\\w+)\\s*$"));
    return directiveNames(path, kInputDirective);
}

QStringList declaredParameterIds(const QString &path)
{
    static const QRegularExpression kParamDirective(QStringLiteral("^\\s*//!\\s*param\\s+(\\w+)\\s*$"));
    return directiveNames(path, kParamDirective);
}

QSet<int> usedParamSlotIndices(const QString &path)
{
    static const QRegularExpression kParamsIndex(QStringLiteral("\\bpc\\s*\\.\\s*params\\s*\\[\\s*(\\d+)\\s*\\]"));
    QSet<int> indices;
    const QStringList lines = strippedCodeLines(path);
    for (const QString &line : lines) {
        QRegularExpressionMatchIterator matches = kParamsIndex.globalMatch(line);
        while (matches.hasNext()) {
            // toInt gives 0 for an index that overflows int, and 0 is what counts then.
            indices.insert(matches.next().capturedView(1).toInt());
        }
    }
    return indices;
}

bool sourceUsesFrameCount(const QString &path)
{
    static const QRegularExpression kFrameToken(QStringLiteral("\\bpc\\s*\\.\\s*(frameCount|frameDirection)\\b"));
    return anyCodeLineMatches(path, kFrameToken);
}

bool sourceReadsHdrOutputActive(const QString &path)
{
    static const QRegularExpression kHdrToken(QStringLiteral("\\bpc\\s*\\.\\s*hdrOutputActive\\b"));
    return anyCodeLineMatches(path, kHdrToken);
}

} // namespace passbake
