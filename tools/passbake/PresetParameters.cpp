#include "PresetParameters.h"

#include "LegacyPresetFile.h"

#include <QFile>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace passbake {

namespace {

using FirstPartyPresetSource::PresetDecl;

QMap<QString, float> declaredValueOverrides(const PresetDecl &preset)
{
    QMap<QString, float> values;
    for (int r = 0; r < preset.valueOverrideCount; ++r)
        values.insert(QString::fromLatin1(preset.valueOverrides[r].id), preset.valueOverrides[r].value);
    return values;
}

// One entry per distinct id, in first-declaration order; returns the ids too.
QStringList appendPresetParameters(const PresetDecl &preset, const QMap<QString, float> &tunedValues,
                                   QList<PresetParamMeta> &params)
{
    QStringList ownParams;
    for (int p = 0; p < preset.passCount; ++p) {
        const FirstPartyPresetSource::PassDecl &pass = preset.passes[p];
        for (int r = 0; r < pass.paramCount; ++r) {
            const FirstPartyPresetSource::ParamDecl &row = pass.params[r];
            const QString id = QString::fromLatin1(row.id);
            if (ownParams.contains(id))
                continue;
            ownParams.append(id);
            PresetParamMeta meta;
            meta.id = id;
            meta.description = QString::fromLatin1(row.description);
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

bool ownParamsMatchFileList(const PresetDecl &preset, const QStringList &ownParams, const QStringList &fileList)
{
    const QStringList sortedOwn = sorted(ownParams);
    const QStringList sortedFile = sorted(fileList);
    if (sortedOwn == sortedFile)
        return true;
    std::fprintf(stderr, "passbake: preset '%s' ownParams union {%s} does not match its .glslp parameters= list {%s}\n",
                 preset.name, qPrintable(sortedOwn.join(QLatin1Char(';'))),
                 qPrintable(sortedFile.join(QLatin1Char(';'))));
    return false;
}

} // namespace

bool collectPresetParameters(const QString &shadersDir, const PresetDecl &preset, QList<PresetParamMeta> &params)
{
    params.clear();
    if (std::strcmp(preset.extension, "glslp") != 0) {
        appendPresetParameters(preset, {}, params);
        return true;
    }

    const QString legacyPath = legacyPresetPath(shadersDir, QString::fromLatin1(preset.name));
    if (!QFile::exists(legacyPath)) {
        std::fprintf(stdout,
                     "passbake: preset '%s' has no .glslp source on disk (retired) -- skipping drift check, "
                     "using %d hand-authored value override(s)\n",
                     preset.name, preset.valueOverrideCount);
        appendPresetParameters(preset, declaredValueOverrides(preset), params);
        return true;
    }

    const LegacyPresetFacts file = readLegacyPresetFile(legacyPath);
    const QStringList ownParams = appendPresetParameters(preset, file.valueOverrides, params);
    return ownParamsMatchFileList(preset, ownParams, file.parameterList);
}

} // namespace passbake
