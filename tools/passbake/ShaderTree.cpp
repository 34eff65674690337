/*
 * Builds paths and resource names by joining strings, without touching the disk, so a returned
 * path need not exist. The functions hold no state and can be called in any order; the source
 * paths share one helper and the compiled program names another.
 */
#include "ShaderTree.h"

#include <QDir>

#include <cstring>

namespace passbake {

namespace {

QString componentSourcePath(const QString &componentsDir, const QString &component, QLatin1String extension)
{
    QString path;
    // The exact final length, so the appends need no further allocation: "s/vulkan/components",
    // "blur" and ".slang" take 19 + 1 + 4 + 6 = 30 characters.
    path.reserve(componentsDir.size() + 1 + component.size() + extension.size());
    path.append(componentsDir).append(u'/').append(component).append(extension);
    return path;
}

// Used for both the resource and the file on disk, so the two names stay equal.
QString compiledProgramName(const QString &component)
{
    return component + QLatin1String(".frag.spv");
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

QString fragmentProgramResource(const QString &component)
{
    return QLatin1String(":/shaders/vulkan/spirv/") + compiledProgramName(component);
}

QString vertexProgramResource()
{
    return QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
}

QString compiledProgramPath(const QString &spirvDir, const QString &component)
{
    return QDir(spirvDir).filePath(compiledProgramName(component));
}

bool hasLegacyFile(const FirstPartyPresetSource::PresetDecl &preset)
{
    // An exact, case-sensitive match without a dot: "glslp" passes, ".glslp" does not. extension
    // must not be null.
    return std::strcmp(preset.extension, "glslp") == 0;
}

} // namespace passbake
