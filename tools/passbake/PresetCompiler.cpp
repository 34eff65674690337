/*
 * Turns one declared preset into a VulkanRenderGraph, taking each pass from its declaration and
 * from facts scanned out of its shader source. compilePreset resets its results, gathers what the
 * passes share in a PresetContext, and has buildPass fill them one by one in declaration order.
 * Order matters: the alias table holds only passes already built, so a name can refer backwards
 * but not to its own or a later pass. A last viewport-sized pass is then appended and the whole
 * graph is checked against its own rules. The first failure ends the compile with false and a
 * Diagnostic in *error.
 */
#include "PresetCompiler.h"

#include "CatalogueText.h"
#include "ComponentSourceScan.h"
#include "ShaderTree.h"
#include "SourceCache.h"
#include "Spelling.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace passbake {

namespace {

using FirstPartyPresetSource::PassDecl;
using FirstPartyPresetSource::PresetDecl;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;

// passParameterIds takes this id out of the scanned ones, so a directive that declares it uses no
// float slot and needs no metadata row.
constexpr QLatin1String kReservedParameterId("mask_hdr_ready");

// Alias -> index of the latest earlier pass that carries it.
using AliasTable = QHash<QString, int>;

// Any value other than the two named constants counts as scaling from the source; no number is
// rejected here.
VulkanRenderGraph::ScaleSource scaleSourceOf(int declared)
{
    switch (declared) {
    case FirstPartyPresetSource::kViewportScale:
        return VulkanRenderGraph::ScaleSource::Viewport;
    case FirstPartyPresetSource::kAbsoluteScale:
        return VulkanRenderGraph::ScaleSource::Absolute;
    default:
        return VulkanRenderGraph::ScaleSource::Source;
    }
}

// An index outside the preset's passes counts as no declaration and becomes -1. With four passes,
// 3 stays 3 while 4 and -2 both give -1.
int declaredFeedbackPassIndex(const PresetDecl &preset)
{
    const int index = preset.feedbackPassIndex;
    return index >= 0 && index < preset.passCount ? index : -1;
}

void setIdentity(const QString &component, Pass &pass)
{
    pass.fragmentSpirvResource = fragmentProgramResource(component);
    pass.vertexSpirvResource = vertexProgramResource();
    pass.debugName = component;
    // The test is a case-sensitive prefix match, so every component whose name starts this way
    // gets 32-bit floats. Renaming a component can therefore change its format.
    pass.format = component.startsWith(QLatin1String("crt-abl")) ? VulkanRenderGraph::Format::RGBA32F
                                                                 : VulkanRenderGraph::Format::RGBA16F;
}

// Covers only the settings that stand on their own. Aliases and feedback depend on other passes or
// on the graph and are handled separately. It has to run before setFeedbackAndImplicitInputs,
// which reads the cacheByParameters copied here.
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
    pass.constantBlackWhenZero = catalogueText(decl.constantBlackWhenZero);
    pass.shareConstantBlack = decl.shareConstantBlack;
    pass.constantBlackAlpha = decl.constantBlackAlpha;
    pass.wrapMode = decl.wrapMode;
}

// A pass without an extent alias succeeds and keeps the default scaleInputPassIndex. A name that
// is not in the table is an error, even if a later pass carries it.
bool resolveExtentAlias(const PassDecl &decl, const AliasTable &aliases, Pass &pass, Diagnostic *error)
{
    const QString extentAlias = catalogueText(decl.extentAlias);
    if (extentAlias.isEmpty())
        return true;
    const auto found = aliases.constFind(extentAlias);
    if (found == aliases.constEnd()) {
        *error = diagnostic(QString::asprintf("unresolved extent alias %s", decl.extentAlias));
        return false;
    }
    pass.scaleInputPassIndex = found.value();
    return true;
}

// Adds the inputs a pass has without naming them. It runs before addAliasInputs, which compares
// each alias with the inputs already present.
void setFeedbackAndImplicitInputs(bool isFeedbackPass, int passIndex, VulkanRenderGraph &graph, Pass &pass)
{
    pass.isFeedbackTarget = isFeedbackPass;
    pass.isFeedbackReader = isFeedbackPass;
    // Fills the index only while it is negative, so a valid index declared by the preset wins, and
    // otherwise the first flagged pass does. If none is declared and passes 2 and 3 are flagged,
    // the graph keeps 2, though both passes are marked as feedback target and reader.
    if (isFeedbackPass && graph.feedbackPassIndex < 0)
        graph.feedbackPassIndex = passIndex;

    // Pass 0 samples the source image and pass 3 samples pass 2. A pass cached by parameters gets
    // no such input, and reads an earlier pass only if a directive names it.
    if (!pass.cacheByParameters)
        pass.sampledInputs.append(ResourceRef{passIndex == 0 ? ResourceRef::SourceImage : passIndex - 1});
    if (isFeedbackPass)
        pass.sampledInputs.append(ResourceRef{ResourceRef::FeedbackImage});
}

bool sampledInputsContain(const Pass &pass, int passIndex)
{
    return std::any_of(pass.sampledInputs.cbegin(), pass.sampledInputs.cend(),
                       [passIndex](const VulkanRenderGraph::ResourceRef &input) {
                           return input.passIndex == passIndex;
                       });
}

QString carriedAliasesNote(const AliasTable &aliases)
{
    if (aliases.isEmpty())
        return QStringLiteral("no earlier pass carries an alias");
    // QHash returns its keys in no dependable order; sorting keeps the message the same from run
    // to run.
    QStringList names = aliases.keys();
    std::sort(names.begin(), names.end());
    return QStringLiteral("the earlier passes carry: ") + names.join(QLatin1String(", "));
}

// Resolves every "input" directive before the caller checks the input limit;
// overLimit becomes the index of the directive whose input went over it, or
// stays -1.
bool addAliasInputs(const PresetDecl &preset, int passIndex, const QString &slangPath,
                    const ComponentSourceFacts &facts, const AliasTable &aliases, Pass &pass, qsizetype &overLimit,
                    Diagnostic *error)
{
    overLimit = -1;
    for (qsizetype k = 0; k < facts.aliasInputs.size(); ++k) {
        const QString &name = facts.aliasInputs.at(k);
        const auto found = aliases.constFind(name);
        if (found == aliases.constEnd()) {
            *error = diagnostic(presetPassText(preset, passIndex)
                                    + QString::asprintf(" declares //! input %s but no earlier pass carries that "
                                                        "alias (%s)",
                                                        qUtf8Printable(name), qUtf8Printable(slangPath)),
                                slangPath, facts.aliasInputPlaces.at(k).name);
            error->notes.append(carriedAliasesNote(aliases));
            return false;
        }
        // The input is already there when a directive names the alias of the pass just before, or
        // when two directives lead to the same pass. Pass 3 naming pass 2's alias adds nothing,
        // unless pass 3 is cached by parameters and so lacks the implicit input.
        if (sampledInputsContain(pass, found.value()))
            continue;
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{found.value()});
        // Only the first overflow is kept, and the loop goes on, so an unresolved name further
        // down is reported in preference to the limit.
        if (overLimit < 0 && pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass)
            overLimit = k;
    }
    return true;
}

// Where the directive that declares id stands, when the pass has a Slang source.
DirectivePlace parameterPlace(const ComponentSourceFacts *slangFacts, const QString &id)
{
    // An id that is not among the scanned ones gives an empty place, as does a pass without Slang
    // facts.
    const qsizetype k = slangFacts ? slangFacts->parameterIds.indexOf(id) : -1;
    return k >= 0 ? slangFacts->parameterIdPlaces.at(k) : DirectivePlace();
}

// A Slang pass takes its ids from its own directives alone; its declared rows serve only as
// metadata. The rows become the ids only for a fragment-only pass, where a repeated id is kept
// once.
QStringList passParameterIds(const PassDecl &decl, const ComponentSourceFacts *slangFacts)
{
    QStringList ids;
    if (slangFacts)
        ids = slangFacts->parameterIds;
    ids.removeAll(kReservedParameterId);
    if (!slangFacts) {
        for (int r = 0; r < decl.paramCount; ++r) {
            const QString id = catalogueText(decl.params[r].id);
            if (!ids.contains(id))
                ids.append(id);
        }
    }
    // This order decides the slot numbers in assignPassParameters: "gamma" and "bloom" become
    // bloom in slot 0 and gamma in slot 1. Adding an id shifts every id that sorts after it.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// This pass comes from no declaration, so it carries no alias and no parameters. It samples only
// the last declared pass, and it, not that pass, is marked as the final one.
Pass boostPass(int lastDeclaredPassIndex)
{
    Pass pass;
    const QString component = QStringLiteral("hdr-color-boost");
    pass.fragmentSpirvResource = fragmentProgramResource(component);
    pass.vertexSpirvResource = vertexProgramResource();
    pass.debugName = component;
    pass.format = VulkanRenderGraph::Format::RGBA16F;
    pass.scaleSource = VulkanRenderGraph::ScaleSource::Viewport;
    pass.isFinalPass = true;
    pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{lastDeclaredPassIndex});
    return pass;
}

Diagnostic cannotReadSource(const PresetDecl &preset, int passIndex, const QString &path)
{
    return diagnostic(presetPassText(preset, passIndex)
                          + QString::asprintf(" cannot read its source %s", qUtf8Printable(path)),
                      path);
}

// False, with its message, when the source holds a line the scan cannot read
// exactly: a NUL byte, or a "//! input" or "//! param" line that is no
// directive. The first such line in the file is named.
bool sourceHoldsOnlyReadableLines(const PresetDecl &preset, int passIndex, const QString &path,
                                  const ComponentSourceFacts &facts, Diagnostic *error)
{
    const SourcePosition nul = facts.firstNul;
    const MalformedDirective &directive = facts.malformedDirective;
    if (nul.line != 0 && (directive.isEmpty() || nul.line <= directive.where.line)) {
        *error = diagnostic(presetPassText(preset, passIndex)
                                + QString::asprintf(" cannot read its source %s: line %d holds a NUL byte, so the "
                                                    "file is no text",
                                                    qUtf8Printable(path), nul.line),
                            path, nul);
        return false;
    }
    if (directive.isEmpty())
        return true;
    // Held in a local so that the pointers from constData() stay valid while the message is
    // formatted.
    const QByteArray keyword = directive.keyword.toLatin1();
    *error = diagnostic(presetPassText(preset, passIndex)
                            + QString::asprintf(" cannot read line %d of its source %s: it starts as a //! %s "
                                                "directive but is not '//! %s NAME'",
                                                directive.where.line, qUtf8Printable(path), keyword.constData(),
                                                keyword.constData()),
                        path, directive.where);
    error->notes.append(QStringLiteral("a directive is the whole line: '//! %1', a name of letters, digits and "
                                       "'_', and nothing after it")
                            .arg(directive.keyword));
    return false;
}

// Locates the pass's source: a Slang file, whose scans it reads, else a
// fragment-only ".frag" file, whose existence is all that counts; slangFacts
// stay null then, and the pass reads no frame counter. A ".slang" that stands
// beside the ".frag" but cannot be read (a dangling or looping link, say) is
// broken, not absent: taking the ".frag" would build the pass from the wrong
// source.
bool findPassSource(const QString &componentsDir, const PresetDecl &preset, int passIndex,
                    const QString &component, SourceCache &sources, QString &slangPath,
                    const ComponentSourceFacts *&slangFacts, Diagnostic *error)
{
    // Set even when the pass turns out to be fragment-only, because the message for a missing
    // source points here. Callers tell the two kinds of pass apart by slangFacts, not by this
    // path.
    slangPath = slangSourcePath(componentsDir, component);
    slangFacts = nullptr;
    const QString fragPath = fragmentSourcePath(componentsDir, component);
    const SourceFileStatus &slang = sources.status(slangPath);
    // A ".slang" that is present but does not count as existing is an error only beside a ".frag".
    // Without one, the pass falls through to the message that it has no source.
    if (slang.exists || (slang.present && sources.status(fragPath).exists)) {
        // A source that cannot be read would scan as empty, or cut short, and
        // silently lose the pass's inputs and parameters.
        slangFacts = sources.componentFacts(slangPath);
        if (slangFacts)
            return sourceHoldsOnlyReadableLines(preset, passIndex, slangPath, *slangFacts, error);
        *error = cannotReadSource(preset, passIndex, slangPath);
        return false;
    }
    if (sources.status(fragPath).exists) {
        // The contents of a ".frag" are not scanned here, so the file is recorded as an input
        // explicitly.
        sources.recordInput(fragPath);
        return true;
    }
    *error = diagnostic(presetPassText(preset, passIndex) + QStringLiteral(" has no shaders/vulkan/components source"),
                        slangPath);
    return false;
}

// Names the graph's first broken rule, and the pass that breaks it.
QString brokenRuleNote(const VulkanRenderGraph &graph, const VulkanRenderGraph::BrokenRule &broken)
{
    const QString rule = QLatin1String(VulkanRenderGraph::ruleText(broken.rule));
    // A negative index marks a rule that belongs to no single pass. Any other is an index into
    // graph.passes, where the appended last pass counts too.
    if (broken.passIndex < 0)
        return QStringLiteral("the graph breaks the rule: ") + rule;
    // The three texts go in through one arg() call, so a percent sign in a debug name is not taken
    // for a place marker.
    return QStringLiteral("pass %1 ('%2') breaks the rule: %3")
        .arg(QString::number(broken.passIndex), graph.passes.at(broken.passIndex).debugName, rule);
}

// The preset's metadata pool: the id of every ParamDecl row of its own passes.
QSet<QString> presetMetadataPool(const PresetDecl &preset)
{
    // The pool spans the whole preset, so a pass may declare a parameter whose metadata row stands
    // under another pass.
    QSet<QString> pool;
    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &decl = preset.passes[p];
        for (int r = 0; r < decl.paramCount; ++r)
            pool.insert(catalogueText(decl.params[r].id));
    }
    return pool;
}

// Fills pass.params: the pass's parameter ids in ascending order, one float
// slot each, checked against the preset's metadata pool, the slot limit and the
// slots the code reads. slangFacts are the scans of the pass's Slang source at
// slangPath, or null for a fragment-only pass.
bool assignPassParameters(const PresetDecl &preset, const QSet<QString> &metadataPool, const PassDecl &passDecl,
                          const QString &slangPath, const ComponentSourceFacts *slangFacts, int passIndex, Pass &pass,
                          Diagnostic *error)
{
    const QStringList ids = passParameterIds(passDecl, slangFacts);
    std::uint32_t offset = 0;
    for (const QString &id : ids) {
        if (!metadataPool.contains(id)) {
            *error = diagnostic(QString::asprintf("%s pass %d declares parameter '%s' without metadata",
                                                  preset.name, passIndex, qUtf8Printable(id)),
                                slangFacts ? slangPath : QString(), parameterPlace(slangFacts, id).name);
            const QString closest = closestSpelling(id, metadataPool, kMaxSpellingEdits);
            if (!closest.isEmpty())
                error->notes.append(QStringLiteral("did you mean '%1'?").arg(closest));
            return false;
        }
        pass.params.append(VulkanRenderGraph::PushConstantParam{id, offset++});
    }
    // Each id has one float slot, numbered from 0 without gaps, so this count is also the first
    // slot number that no parameter backs.
    const int slotCount = static_cast<int>(pass.params.size());
    if (slotCount > VulkanRenderGraph::MaxParamFloatsPerPass) {
        // Slots go to the ids in ascending order: this id's took the pass over the limit.
        const QString &overLimit = ids.at(VulkanRenderGraph::MaxParamFloatsPerPass);
        *error = diagnostic(presetPassText(preset, passIndex) + QStringLiteral(" exceeds MaxParamFloatsPerPass"),
                            slangFacts ? slangPath : QString(), parameterPlace(slangFacts, overLimit).directive);
        return false;
    }
    // A fragment-only pass has no scan, so there are no slot reads to compare.
    if (!slangFacts)
        return true;
    // The smallest slot beyond the declared ones is named, the same from run to run.
    const auto unbacked = slangFacts->firstSlotReads.lowerBound(slotCount);
    // lowerBound finds the smallest slot read that is not below slotCount. With three parameters,
    // slots 0 to 2 are backed; if the code reads slots 1, 3 and 5, slot 3 is named.
    const bool fittingUnbacked = unbacked != slangFacts->firstSlotReads.cend();
    // An index that fits no int lies beyond every fitting one.
    if (!fittingUnbacked && slangFacts->unfitSlotLiteral.isEmpty())
        return true;
    // A read whose index fits an int is named first; the literal text of an unfit index is used
    // only when there is no such read.
    const QString slot = fittingUnbacked ? QString::number(unbacked.key()) : slangFacts->unfitSlotLiteral;
    *error = diagnostic(QString::asprintf("preset '%s' pass %d: code reads pc.params[%s] but its own //! param "
                                          "directives only declare %d slot(s) (%s)",
                                          preset.name, passIndex, qUtf8Printable(slot), slotCount,
                                          qUtf8Printable(slangPath)),
                        slangPath,
                        fittingUnbacked ? unbacked.value() : slangFacts->unfitSlotRead);
    return false;
}

// What one preset's passes share while they are built.
struct PresetContext {
    const QString componentsDir;
    // The preset and the source cache are held by reference, so a context must not outlive the
    // compilePreset call that makes it.
    const PresetDecl &preset;
    SourceCache &sources;
    const QSet<QString> metadataPool;
    const int declaredFeedback;
};

// The steps depend on their order: settings come before the implicit inputs, those before the
// alias inputs, and the input limit is checked once all are in. The pass belongs to the caller,
// which appends it to the graph only on success, but graph and usesFrameCount are changed on the
// way.
bool buildPass(const PresetContext &context, int passIndex, const AliasTable &aliases, VulkanRenderGraph &graph,
               Pass &pass, bool &usesFrameCount, Diagnostic *error)
{
    const PresetDecl &preset = context.preset;
    const PassDecl &decl = preset.passes[passIndex];
    const QString component = catalogueText(decl.component);
    setIdentity(component, pass);
    copyDeclaredSettings(decl, pass);
    if (!resolveExtentAlias(decl, aliases, pass, error))
        return false;
    // A pass takes part in feedback through its own flag or through the preset's index; either is
    // enough.
    setFeedbackAndImplicitInputs(decl.feedback || passIndex == context.declaredFeedback, passIndex, graph, pass);

    QString slangPath;
    const ComponentSourceFacts *slangFacts = nullptr;
    if (!findPassSource(context.componentsDir, preset, passIndex, component, context.sources, slangPath,
                        slangFacts, error))
        return false;
    // Gathers over the whole preset: once one pass reads the frame counter, later passes cannot
    // clear it.
    usesFrameCount = usesFrameCount || (slangFacts && slangFacts->usesFrameCount);
    qsizetype overLimit = -1;
    if (slangFacts
        && !addAliasInputs(preset, passIndex, slangPath, *slangFacts, aliases, pass, overLimit, error))
        return false;
    // The limit counts the implicit and feedback inputs as well as the aliases. overLimit is
    // non-negative only after addAliasInputs has run, which needs slangFacts, so the facts are
    // there whenever it is used as an index.
    if (pass.sampledInputs.size() > VulkanRenderGraph::MaxSampledInputsPerPass) {
        *error = diagnostic(presetPassText(preset, passIndex) + QStringLiteral(" exceeds MaxSampledInputsPerPass"),
                            slangFacts ? slangPath : QString(),
                            overLimit >= 0 ? slangFacts->aliasInputPlaces.at(overLimit).directive : SourcePosition());
        return false;
    }
    // Refers to the last declared pass, not to the one compilePreset appends after it. A
    // fragment-only pass has no facts and gives false.
    if (passIndex == preset.passCount - 1)
        graph.finalRealPassRespondsToHdr = slangFacts && slangFacts->readsHdrOutputActive;
    return assignPassParameters(preset, context.metadataPool, decl, slangPath, slangFacts, passIndex, pass, error);
}

} // namespace

// On success the graph holds the declared passes at their own indices and one more after them. On
// failure it may hold the passes built so far, so callers must use it only when this returns true.
bool compilePreset(const QString &shadersDir, const PresetDecl &preset, SourceCache &sources,
                   VulkanRenderGraph &graph, bool &usesFrameCount, Diagnostic *error)
{
    // Both results start afresh, so an object used for an earlier preset carries nothing over.
    graph = VulkanRenderGraph();
    usesFrameCount = false;
    graph.presetQrcPath = QStringLiteral(":/shaders/%1.%2")
                              .arg(catalogueText(preset.name), catalogueText(preset.extension));
    const PresetContext context{componentsDirectory(shadersDir), preset, sources, presetMetadataPool(preset),
                                declaredFeedbackPassIndex(preset)};
    // Has to be stored before the loop, as setFeedbackAndImplicitInputs fills the index only while
    // it is negative.
    graph.feedbackPassIndex = context.declaredFeedback;

    AliasTable aliases;
    for (int i = 0; i < preset.passCount; ++i) {
        Pass pass;
        if (!buildPass(context, i, aliases, graph, pass, usesFrameCount, error))
            return false;
        const QString alias = catalogueText(preset.passes[i].alias);
        // Added only after the pass is built, so a pass cannot find itself. insert() replaces an
        // earlier entry: if passes 0 and 2 both carry "base", pass 2 still resolves it to 0, and
        // pass 3 resolves it to 2.
        if (!alias.isEmpty())
            aliases.insert(alias, i);
        graph.passes.append(pass);
    }
    graph.passes.append(boostPass(preset.passCount - 1));

    // Checked only now that the appended pass is in, since until then no pass is marked final.
    if (const std::optional<VulkanRenderGraph::BrokenRule> broken = graph.firstBrokenRule()) {
        *error = diagnostic(QString::asprintf("preset '%s' produced an invalid VulkanRenderGraph", preset.name));
        error->notes.append(brokenRuleNote(graph, *broken));
        return false;
    }
    return true;
}

} // namespace passbake
