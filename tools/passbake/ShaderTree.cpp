/*
 * Builds the paths of component sources and legacy presets by joining strings, without asking the
 * file system whether anything stands there. The slang and fragment helpers differ just in the
 * extension they hand to one shared joiner.
 */
#include "ShaderTree.h"

#include <QDir>

#include <cstring>

namespace passbake {

namespace {

QString componentSourcePath(const QString &componentsDir, const QString &component, QLatin1String extension)
{
    QString path;
    // The exact final length, with 1 for the slash, so the three appends need no further
    // allocation.
    path.reserve(componentsDir.size() + 1 + component.size() + extension.size());
    path.append(componentsDir).append(u'/').append(component).append(extension);
    return path;
}

} // namespace

QString componentsDirectory(const QString &shadersDir)
{
    return QDir(shadersDir).filePath(QStringLiteral("vulkan/components"));
}

QString slangSourcePath(const QString &componentsDir, const QString &component)
{
    return componentSourcePath(componentsDir, component, QLatin1String(".slang"));
}

QString fragmentSourcePath(const QString &componentsDir, const QString &component)
{
    return componentSourcePath(componentsDir, component, QLatin1String(".frag"));
}

QString slangComponentPath(const QString &shadersDir, const QString &component)
{
    return slangSourcePath(componentsDirectory(shadersDir), component);
}

QString legacyPresetPath(const QString &shadersDir, const QString &presetName)
{
    return QDir(shadersDir).filePath(QStringLiteral("%1.glslp").arg(presetName));
}

bool hasLegacyFile(const FirstPartyPresetSource::PresetDecl &preset)
{
    // Compares the characters, since extension is a C string and == would compare addresses; it
    // must not be null.
    return std::strcmp(preset.extension, "glslp") == 0;
}

} // namespace passbake
