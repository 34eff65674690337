#include "ShaderTree.h"

#include <QDir>

#include <cstring>

namespace passbake {

namespace {

QString componentSourcePath(const QString &shadersDir, const QString &component, QLatin1String extension)
{
    const QString componentsDir = componentsDirectory(shadersDir);
    QString path;
    path.reserve(componentsDir.size() + 1 + component.size() + extension.size());
    path.append(componentsDir).append(u'/').append(component).append(extension);
    return path;
}

} // namespace

QString componentsDirectory(const QString &shadersDir)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components"));
}

QString slangComponentPath(const QString &shadersDir, const QString &component)
{
    return componentSourcePath(shadersDir, component, QLatin1String(".slang"));
}

QString fragmentComponentPath(const QString &shadersDir, const QString &component)
{
    return componentSourcePath(shadersDir, component, QLatin1String(".frag"));
}

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

bool hasLegacyFile(const FirstPartyPresetSource::PresetDecl &preset)
{
    return std::strcmp(preset.extension, "glslp") == 0;
}

} // namespace passbake
