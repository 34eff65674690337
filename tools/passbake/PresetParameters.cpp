/*
 * Flattens a preset's passes into one parameter list, picks each starting value and holds the
 * result against the preset's .glslp file. A preset without a legacy file starts from its declared
 * defaults, one whose file is gone starts from its own overrides and leaves a notice, and one
 * whose file exists takes the file's values and must then pass the checks. appendPresetParameters
 * serves all three routes and hands back the ids that the list check compares. The first failure
 * ends the work and is the one reported.
 */
#include "PresetParameters.h"

#include "CatalogueText.h"
#include "LegacyPresetFile.h"
#include "ShaderTree.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

namespace passbake {

namespace {

using FirstPartyPresetSource::PresetDecl;

// A repeated id keeps its last row here, since insert replaces, whereas a repeated parameter
// declaration keeps its first.
QMap<QString, float> declaredValueOverrides(const PresetDecl &preset)
{
    QMap<QString, float> values;
    for (int r = 0; r < preset.valueOverrideCount; ++r)
        values.insert(catalogueText(preset.valueOverrides[r].id), preset.valueOverrides[r].value);
    return values;
}

// One entry per distinct id, in first-declaration order; returns the ids too.
QStringList appendPresetParameters(const PresetDecl &preset, const QMap<QString, float> &tunedValues,
                                   QList<PresetParamMeta> &params)
{
    // Room for every row: most ids are declared once.
    qsizetype rowCount = 0;
    for (int p = 0; p < preset.passCount; ++p)
        rowCount += preset.passes[p].paramCount;
    QStringList ownParams;
    ownParams.reserve(rowCount);
    params.reserve(params.size() + rowCount);
    for (int p = 0; p < preset.passCount; ++p) {
        const FirstPartyPresetSource::PassDecl &pass = preset.passes[p];
        for (int r = 0; r < pass.paramCount; ++r) {
            const FirstPartyPresetSource::ParamDecl &row = pass.params[r];
            const QString id = catalogueText(row.id);
            // A later pass that declares the same id adds nothing: passes declaring a, b and then
            // b, c give a, b, c, with b's description, default and range from the first pass.
            if (ownParams.contains(id))
                continue;
            ownParams.append(id);
            PresetParamMeta meta;
            meta.id = id;
            meta.description = catalogueText(row.description);
            // An id absent from tunedValues starts at its declared default. A tuned value is
            // stored as given, without clamping to min and max.
            meta.initialValue = tunedValues.value(id, row.defaultValue);
            meta.defaultValue = row.defaultValue;
            meta.min = row.min;
            meta.max = row.max;
            meta.step = row.step;
            params.append(meta);
        }
    }
    return ownParams;
}

QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The items of one list that the other lacks, sorted and without repeats.
QStringList missingFrom(const QStringList &items, const QStringList &other)
{
    QStringList missing;
    for (const QString &item : items) {
        if (!other.contains(item) && !missing.contains(item))
            missing.append(item);
    }
    return sorted(missing);
}

// Says on which side each differing id stands.
QStringList driftNotes(const QStringList &ownParams, const QStringList &fileList)
{
    // Both notes can be absent: own ids a, b against a file list a, b, b fail the comparison, yet
    // neither side lacks an id.
    QStringList notes;
    const QStringList onlyInPasses = missingFrom(ownParams, fileList);
    const QStringList onlyInFile = missingFrom(fileList, ownParams);
    if (!onlyInPasses.isEmpty())
        notes.append(QStringLiteral("only in the passes: ") + onlyInPasses.join(QLatin1String(", ")));
    if (!onlyInFile.isEmpty())
        notes.append(QStringLiteral("only in the .glslp file: ") + onlyInFile.join(QLatin1String(", ")));
    return notes;
}

bool ownParamsMatchFileList(const PresetDecl &preset, const QStringList &ownParams, const QString &legacyPath,
                            const LegacyPresetFacts &file, Diagnostic *error)
{
    // Order is ignored but repeats count, since the sorted lists are compared whole: b;a matches
    // a;b, while a;b;b does not.
    const QStringList sortedOwn = sorted(ownParams);
    const QStringList sortedFile = sorted(file.parameterList);
    if (sortedOwn == sortedFile)
        return true;
    // A file without a parameters line drifts as a whole: its first line stands for it.
    const SourcePosition where{qMax(file.parameterListLine, 1), 1};
    *error = diagnostic(QString::asprintf("preset '%s' ownParams union {%s} does not match its .glslp parameters= "
                                          "list {%s}",
                                          preset.name, qUtf8Printable(sortedOwn.join(QLatin1Char(';'))),
                                          qUtf8Printable(sortedFile.join(QLatin1Char(';')))),
                        legacyPath, where);
    error->notes = driftNotes(ownParams, file.parameterList);
    return false;
}

Diagnostic valueFailure(const PresetDecl &preset, const QString &id, const QString &legacyPath, const ValueLine &line,
                        const QString &problem)
{
    return diagnostic(QString::asprintf("preset '%s' sets %s to %s in its .glslp source %s: %s", preset.name,
                                        qUtf8Printable(id), qUtf8Printable(line.written), qUtf8Printable(legacyPath),
                                        qUtf8Printable(problem)),
                      legacyPath, line.where);
}

QString rangeText(const PresetParamMeta &param)
{
    // QString::number gives six significant digits by default, so a float 0.1 widened to double
    // prints as 0.1 and not as 0.100000001.
    return QStringLiteral("the value lies outside its range %1 to %2")
        .arg(QString::number(double(param.min)), QString::number(double(param.max)));
}

// Every value the file gives one of the preset's parameters must be the
// number it starts with: one that cannot be read, or that the parameter's
// range does not hold, would start it somewhere the file does not say.
bool tunedValuesAreReadable(const PresetDecl &preset, const QList<PresetParamMeta> &params,
                            const QString &legacyPath, const LegacyPresetFacts &file, Diagnostic *error)
{
    // Walks the parameters in declaration order, so with several bad ones the first declared is
    // reported, even if another's bad line comes earlier in the file.
    for (const PresetParamMeta &param : params) {
        const auto found = file.valueLines.constFind(param.id);
        if (found == file.valueLines.constEnd())
            continue;
        // The file's first offending line, whichever way it offends.
        const KeyValueLines &lines = found.value();
        const ValueLine *outside = firstValueOutside(lines, param.min, param.max);
        const int unreadable = lines.firstUnreadable.where.line;
        if (unreadable != 0 && (!outside || unreadable < outside->where.line)) {
            *error = valueFailure(preset, param.id, legacyPath, lines.firstUnreadable,
                                  QStringLiteral("the value is no finite number in double quotes"));
            return false;
        }
        if (outside) {
            *error = valueFailure(preset, param.id, legacyPath, *outside, rangeText(param));
            return false;
        }
    }
    return true;
}

QString retiredNotice(const PresetDecl &preset)
{
    return QString::asprintf("passbake: preset '%s' has no .glslp source on disk (retired) -- skipping drift check, "
                             "using %d hand-authored value override(s)",
                             preset.name, preset.valueOverrideCount);
}

} // namespace

bool collectPresetParameters(const QString &shadersDir, const PresetDecl &preset, SourceCache &sources,
                             QList<PresetParamMeta> &params, QStringList &notices, Diagnostic *error)
{
    params.clear();
    if (!hasLegacyFile(preset)) {
        // The empty map makes every lookup fall back to the declared default; the preset's value
        // overrides play no part here.
        appendPresetParameters(preset, {}, params);
        return true;
    }

    const QString legacyPath = legacyPresetPath(shadersDir, catalogueText(preset.name));
    // Asked before the facts are fetched, so that a null result below can be told from a missing
    // file: absence is accepted with a notice, whereas a present file that yields no facts is an
    // error.
    if (!sources.status(legacyPath).present) {
        notices.append(retiredNotice(preset));
        appendPresetParameters(preset, declaredValueOverrides(preset), params);
        return true;
    }

    // A link that leads nowhere, or a FIFO, device or directory, is a broken
    // file, not a retired one.
    const LegacyPresetFacts *file = sources.legacyFacts(legacyPath);
    if (!file) {
        *error = diagnostic(QString::asprintf("preset '%s' cannot read its .glslp source %s", preset.name,
                                              qUtf8Printable(legacyPath)),
                            legacyPath);
        return false;
    }
    if (file->firstNul.line != 0) {
        *error = diagnostic(QString::asprintf("preset '%s' cannot read its .glslp source %s: line %d holds a NUL "
                                              "byte, so the file is no text",
                                              preset.name, qUtf8Printable(legacyPath), file->firstNul.line),
                            legacyPath, file->firstNul);
        return false;
    }
    // params is filled before the two checks run, so a failure in either leaves the full list in
    // it; a caller must go by the return value.
    const QStringList ownParams = appendPresetParameters(preset, file->valueOverrides, params);
    // The values are looked at only once the id lists agree, so drift is reported ahead of a bad
    // value and error is set by one check at most.
    return ownParamsMatchFileList(preset, ownParams, legacyPath, *file, error)
        && tunedValuesAreReadable(preset, params, legacyPath, *file, error);
}

} // namespace passbake
