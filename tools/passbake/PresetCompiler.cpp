#include "PresetCompiler.h"

#include "ComponentSourceScan.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace passbake {

namespace {

using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using Pass = VulkanRenderGraph::Pass;

const QString kVertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
const QString kReservedParameterId = QStringLiteral("mask_hdr_ready");

// Alias -> index of the latest earlier pass that carries it.
using AliasTable = QHash<QString, int>;

VulkanRenderGraph::ScaleSource scaleSourceOf(int declared)
{
    switch (declared) {
    case 1:
        return VulkanRenderGraph::ScaleSource::Viewport;
    case 2:
        return VulkanRenderGraph::ScaleSource::Absolute;
    default:
        return VulkanRenderGraph::ScaleSource::Source;
    }
}

int declaredFeedbackPassIndex(const PresetDecl &preset)
{
    const int index = preset.feedbackPassIndex;
    return index >= 0 && index < preset.passCount ? index : -1;
}

void setIdentity(const QString &component, Pass &pass)
{
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/%1.frag.spv").arg(component);
    pass.vertexSpirvResource = kVertexSpirvResource;
    pass.debugName = component;
    pass.format = component.startsWith(QLatin1String("crt-abl")) ? VulkanRenderGraph::Format::RGBA32F
                                                                 : VulkanRenderGraph::Format::RGBA16F;
}

void copyDeclaredSettings(const PassDecl &decl, Pass &pass)
{
    pass.scaleSource = scaleSourceOf(decl.scaleSource);
    pass.scaleX = decl.scaleX;
    pass.scaleY = decl.scaleY;
    pass.absoluteWidth = decl.absoluteWidth;
    pass.absoluteHeight = decl.absoluteHeight;
    pass.linearFilter = decl.linearFilter;
    pass.mipmap = decl.mipmap;
    pass.cacheByParameters = decl.cacheByParameters;
    pass.constantBlackWhenZero = QString::fromLatin1(decl.constantBlackWhenZero);
    pass.shareConstantBlack = decl.shareConstantBlack;
    pass.constantBlackAlpha = decl.constantBlackAlpha;
    pass.wrapMode = decl.wrapMode;
}

bool resolveExtentAlias(const PassDecl &decl, const AliasTable &aliases, Pass &pass)
{
    const QString extentAlias = QString::fromLatin1(decl.extentAlias);
    if (extentAlias.isEmpty())
        return true;
    const auto found = aliases.constFind(extentAlias);
    if (found == aliases.constEnd()) {
        std::fprintf(stderr, "passbake: unresolved extent alias %s\n", decl.extentAlias);
        return false;
    }
    pass.scaleInputPassIndex = found.value();
    return true;
}

void setFeedbackAndImplicitInputs(bool isFeedbackPass, int passIndex, VulkanRenderGraph &graph, Pass &pass)
{
    pass.isFeedbackTarget = isFeedbackPass;
    pass.isFeedbackReader = isFeedbackPass;
    if (isFeedbackPass && graph.feedbackPassIndex < 0)
        graph.feedbackPassIndex = passIndex;

    if (!pass.cacheByParameters)
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{passIndex == 0 ? -2 : passIndex - 1});
    if (isFeedbackPass)
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{-1});
}

bool sampledInputsContain(const Pass &pass, int passIndex)
{
    return std::any_of(pass.sampledInputs.cbegin(), pass.sampledInputs.cend(),
                       [passIndex](const VulkanRenderGraph::ResourceRef &input) {
                           return input.passIndex == passIndex;
                       });
}

bool addAliasInputs(const PresetDecl &preset, const PassDecl &decl, int passIndex, const QString &slangPath,
                    const ComponentSourceFacts &facts, const AliasTable &aliases, Pass &pass)
{
    for (const QString &name : facts.aliasInputs) {
        const auto found = aliases.constFind(name);
        if (found == aliases.constEnd()) {
            std::fprintf(stderr,
                         "passbake: preset '%s' pass %d ('%s') declares //! input %s but no earlier pass "
                         "carries that alias (%s)\n",
                         preset.name, passIndex, decl.component, qPrintable(name), qPrintable(slangPath));
            return false;
        }
        if (!sampledInputsContain(pass, found.value()))
            pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{found.value()});
    }
    return true;
}

QStringList passParameterIds(const PassDecl &decl, const ComponentSourceFacts *slangFacts)
{
    QStringList ids;
    if (slangFacts)
        ids = slangFacts->parameterIds;
    ids.removeAll(kReservedParameterId);
    if (!slangFacts) {
        for (int r = 0; r < decl.paramCount; ++r) {
            const QString id = QString::fromLatin1(decl.params[r].id);
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

Pass boostPass(int lastDeclaredPassIndex)
{
    Pass pass;
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/hdr-color-boost.frag.spv");
    pass.vertexSpirvResource = kVertexSpirvResource;
    pass.debugName = QStringLiteral("hdr-color-boost");
    pass.format = VulkanRenderGraph::Format::RGBA16F;
    pass.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    pass.isFinalPass = true;
    pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{lastDeclaredPassIndex});
    return pass;
}

// Locates the pass's source: a Slang file, else a fragment-only ".frag" file.
bool findPassSource(const QString &componentsDir, const PresetDecl &preset, const PassDecl &decl, int passIndex,
                    const QString &component, ComponentSourceCache &sources, QString &slangPath, bool &isSlangPass)
{
    slangPath = slangSourcePath(componentsDir, component);
    const SourceFileStatus &slang = sources.status(slangPath);
    isSlangPass = slang.exists;
    if (isSlangPass) {
        // A source that cannot be read would scan as empty and silently lose the
        // pass's inputs and parameters.
        if (slang.readableFile)
            return true;
        std::fprintf(stderr, "passbake: preset '%s' pass %d ('%s') cannot read its source %s\n", preset.name,
                     passIndex, decl.component, qPrintable(slangPath));
        return false;
    }
    if (sources.status(fragmentSourcePath(componentsDir, component)).exists)
        return true;
    std::fprintf(stderr, "passbake: preset '%s' pass %d ('%s') has no shaders/vulkan/components source\n",
                 preset.name, passIndex, decl.component);
    return false;
}

// What one preset's passes share while they are built.
struct PresetContext {
    const QString componentsDir;
    const PresetDecl &preset;
    ComponentSourceCache &sources;
    const QSet<QString> metadataPool;
    const int declaredFeedback;
};

bool buildPass(const PresetContext &context, int passIndex, const AliasTable &aliases, VulkanRenderGraph &graph,
               Pass &pass)
{
    const PresetDecl &preset = context.preset;
    const PassDecl &decl = preset.passes[passIndex];
    const QString component = QString::fromLatin1(decl.component);
    setIdentity(component, pass);
    copyDeclaredSettings(decl, pass);
    if (!resolveExtentAlias(decl, aliases, pass))
        return false;
    setFeedbackAndImplicitInputs(decl.feedback || passIndex == context.declaredFeedback, passIndex, graph, pass);

    QString slangPath;
    bool isSlangPass = false;
    if (!findPassSource(context.componentsDir, preset, decl, passIndex, component, context.sources, slangPath,
                        isSlangPass))
        return false;
    const ComponentSourceFacts *slangFacts = isSlangPass ? &context.sources.facts(slangPath) : nullptr;
    if (slangFacts && !addAliasInputs(preset, decl, passIndex, slangPath, *slangFacts, aliases, pass))
        return false;
    if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass) {
        std::fprintf(stderr, "passbake: preset '%s' pass %d ('%s') exceeds MaxSampledInputsPerPass\n",
                     preset.name, passIndex, decl.component);
        return false;
    }
    if (passIndex == preset.passCount - 1)
        graph.finalRealPassRespondsToHdr = slangFacts && slangFacts->readsHdrOutputActive;
    return assignPassParameters(preset, context.metadataPool, decl, slangPath, slangFacts, passIndex, pass);
}

} // namespace

QSet<QString> presetMetadataPool(const PresetDecl &preset)
{
    QSet<QString> pool;
    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &decl = preset.passes[p];
        for (int r = 0; r < decl.paramCount; ++r)
            pool.insert(QString::fromLatin1(decl.params[r].id));
    }
    return pool;
}

bool assignPassParameters(const PresetDecl &preset, const QSet<QString> &metadataPool, const PassDecl &passDecl,
                          const QString &slangPath, const ComponentSourceFacts *slangFacts, int passIndex, Pass &pass)
{
    const QStringList ids = passParameterIds(passDecl, slangFacts);
    std::uint32_t offset = 0;
    for (const QString &id : ids) {
        if (!metadataPool.contains(id)) {
            std::fprintf(stderr, "passbake: %s pass %d declares parameter '%s' without metadata\n", preset.name,
                         passIndex, qPrintable(id));
            return false;
        }
        pass.params.append(VulkanRenderGraph::PushConstantParam{id, offset++});
    }
    const int slotCount = static_cast<int>(pass.params.size());
    if (slotCount > VulkanRenderGraph::MaxParamFloatsPerPass) {
        std::fprintf(stderr, "passbake: preset '%s' pass %d ('%s') exceeds MaxParamFloatsPerPass\n", preset.name,
                     passIndex, passDecl.component);
        return false;
    }
    if (!slangFacts)
        return true;
    // Naming the smallest slot beyond the declared ones keeps the message the
    // same from run to run, whatever order the set's hashing gives.
    int unbackedSlot = -1;
    for (const int slot : slangFacts->slotIndices) {
        if (slot >= slotCount && (unbackedSlot < 0 || slot < unbackedSlot))
            unbackedSlot = slot;
    }
    if (unbackedSlot < 0)
        return true;
    std::fprintf(stderr,
                 "passbake: preset '%s' pass %d: code reads pc.params[%d] but its own //! param "
                 "directives only declare %d slot(s) (%s)\n",
                 preset.name, passIndex, unbackedSlot, slotCount, qPrintable(slangPath));
    return false;
}

bool compilePreset(const QString &shadersDir, const PresetDecl &preset, ComponentSourceCache &sources,
                   VulkanRenderGraph &graph)
{
    graph = VulkanRenderGraph();
    graph.presetQrcPath = QStringLiteral(":/shaders/%1.%2")
                              .arg(QString::fromLatin1(preset.name), QString::fromLatin1(preset.extension));
    const PresetContext context{componentsDirectory(shadersDir), preset, sources, presetMetadataPool(preset),
                                declaredFeedbackPassIndex(preset)};
    graph.feedbackPassIndex = context.declaredFeedback;

    AliasTable aliases;
    for (int i = 0; i < preset.passCount; ++i) {
        Pass pass;
        if (!buildPass(context, i, aliases, graph, pass))
            return false;
        const QString alias = QString::fromLatin1(preset.passes[i].alias);
        if (!alias.isEmpty())
            aliases.insert(alias, i);
        graph.passes.append(pass);
    }
    graph.passes.append(boostPass(preset.passCount - 1));

    if (!graph.isValid()) {
        std::fprintf(stderr, "passbake: preset '%s' produced an invalid VulkanRenderGraph\n", preset.name);
        return false;
    }
    return true;
}

} // namespace passbake
