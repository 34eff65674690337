/*
 * Checks which render graphs count as valid, which rule is reported when one is not, and the
 * words, defaults and limits that go with those rules. Each validity row carries a mutation and a
 * verdict: the test builds a fresh three-pass graph, applies the mutation and compares
 * firstBrokenRule() and isValid() with the verdict. Only the first broken rule comes back, so a
 * row whose mutation breaks several depends on the order of the checks. A separate test runs the
 * check on a graph with many fields set and compares it with a copy taken before.
 */
#include "VulkanRenderGraph.h"

#include <QTest>

#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

using Graph = VulkanRenderGraph;
using Pass = VulkanRenderGraph::Pass;
using ResourceRef = VulkanRenderGraph::ResourceRef;
using Rule = VulkanRenderGraph::Rule;
using Mutation = std::function<void(VulkanRenderGraph &)>;
using Verdict = std::optional<VulkanRenderGraph::BrokenRule>; // nothing: the graph is valid

// Qt Test keeps column values as QVariants, so both types must be known to the meta-type system
// before addColumn() and QFETCH can use them.
Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(Verdict)

namespace {

// Fills in the two shader names, without which the pass would break the ShaderResources rule.
// Everything else keeps its default, isFinalPass included, so a caller that replaces the last pass
// has to set that flag again.
Pass makePass(QList<int> inputs)
{
    Pass pass;
    pass.fragmentSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/test.frag.spv");
    pass.vertexSpirvResource = QStringLiteral(":/shaders/vulkan/spirv/fullscreen.vert.spv");
    for (int input : inputs)
        pass.sampledInputs.append(VulkanRenderGraph::ResourceRef{input});
    return pass;
}

// Pass 0 samples the source image, pass 1 samples pass 0, the final pass 2
// samples pass 1. Every mutation below starts from this valid graph.
VulkanRenderGraph baseGraph()
{
    VulkanRenderGraph graph;
    graph.passes = {makePass({ResourceRef::SourceImage}), makePass({0}), makePass({1})};
    // The last pass has to carry the flag, or the graph would break OneFinalPassLast.
    graph.passes[2].isFinalPass = true;
    return graph;
}

// The offset counts floats, not bytes: offset 14 is the fifteenth and last slot.
VulkanRenderGraph::PushConstantParam param(const char *id, std::uint32_t offset)
{
    return VulkanRenderGraph::PushConstantParam{QString::fromLatin1(id), offset};
}

// Parameters "p0", "p1", ... at the offsets given, in that order.
QList<VulkanRenderGraph::PushConstantParam> paramsAt(QList<std::uint32_t> offsets)
{
    QList<VulkanRenderGraph::PushConstantParam> params;
    // The size before each append numbers the id, so {3, 3} gives "p0" and "p1", two different ids
    // on one slot.
    for (std::uint32_t offset : offsets)
        params.append({QStringLiteral("p%1").arg(params.size()), offset});
    return params;
}

// Offsets 0 to count - 1 without gaps: 15 fills every slot a pass has, and 16 adds offset 15,
// which is one too many.
QList<std::uint32_t> offsetRange(std::uint32_t count)
{
    QList<std::uint32_t> offsets;
    for (std::uint32_t i = 0; i < count; ++i)
        offsets.append(i);
    return offsets;
}

// Turns pass 1 into a well-formed constant-black pass that carries its own id.
void makeConstantBlack(VulkanRenderGraph &graph)
{
    // The id must match a parameter that some pass receives, so both are set together. The alpha
    // stays at its default of 1, which the rule allows.
    graph.passes[1].constantBlackWhenZero = QStringLiteral("gain");
    graph.passes[1].params = {param("gain", 0)};
}

// Turns pass 1 into a well-formed parameter-cached pass.
void makeParameterCached(VulkanRenderGraph &graph)
{
    // The three changes belong together: a cached pass may sample nothing and needs an absolute
    // size. Pass 2 still samples pass 1, so the graph stays connected. The absolute width and
    // height stay 0, which the valid row using this helper expects to be accepted.
    graph.passes[1].cacheByParameters = true;
    graph.passes[1].sampledInputs.clear();
    graph.passes[1].scaleSource = VulkanRenderGraph::ScaleSource::Absolute;
}

// An empty Verdict stands for "no rule broken". The values must follow the order of the columns in
// isValid_data(): mutation first, then verdict.
void valid(const char *name, const Mutation &mutate)
{
    QTest::newRow(name) << mutate << Verdict();
}

// passIndex: the pass that breaks the rule, -1 for a rule of the whole graph.
void broken(const char *name, Rule rule, int passIndex, const Mutation &mutate)
{
    // Where a mutation breaks more than one rule, the row must name the one that is checked first,
    // since that is the one firstBrokenRule() returns.
    QTest::newRow(name) << mutate << Verdict(VulkanRenderGraph::BrokenRule{rule, passIndex});
}

// Compares field by field, so a field added to Pass must be added here too, or a change to it
// would go unnoticed. Floats are compared with ==, so a pass holding a NaN would differ from its
// own copy.
bool samePass(const Pass &a, const Pass &b)
{
    // The sizes come first because the loops below index b with the counts of a.
    if (a.sampledInputs.size() != b.sampledInputs.size() || a.params.size() != b.params.size())
        return false;
    for (qsizetype i = 0; i < a.sampledInputs.size(); ++i) {
        if (a.sampledInputs[i].passIndex != b.sampledInputs[i].passIndex)
            return false;
    }
    for (qsizetype i = 0; i < a.params.size(); ++i) {
        if (a.params[i].id != b.params[i].id || a.params[i].floatOffset != b.params[i].floatOffset)
            return false;
    }
    return a.fragmentSpirvResource == b.fragmentSpirvResource && a.vertexSpirvResource == b.vertexSpirvResource
        && a.debugName == b.debugName && a.format == b.format && a.scaleSource == b.scaleSource
        && a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.absoluteWidth == b.absoluteWidth
        && a.absoluteHeight == b.absoluteHeight && a.scaleInputPassIndex == b.scaleInputPassIndex
        && a.linearFilter == b.linearFilter && a.mipmap == b.mipmap && a.cacheByParameters == b.cacheByParameters
        && a.constantBlackWhenZero == b.constantBlackWhenZero && a.constantBlackAlpha == b.constantBlackAlpha
        && a.shareConstantBlack == b.shareConstantBlack && a.wrapMode == b.wrapMode
        && a.isFeedbackTarget == b.isFeedbackTarget && a.isFeedbackReader == b.isFeedbackReader
        && a.isFinalPass == b.isFinalPass && a.auxPassIndex == b.auxPassIndex && a.auxFlag == b.auxFlag
        && a.auxValue == b.auxValue;
}

} // namespace

// Qt Test pairs a test with its table by name, calling isValid_data() before isValid(), so the two
// must be renamed together.
class TestVulkanRenderGraph : public QObject {
    Q_OBJECT

private slots:
    void defaultsEnumsAndLimits();
    void isValid_data();
    void isValid();
    void isValidLeavesGraphUnchanged();
    void ruleTexts_data();
    void ruleTexts();
};

// Pins the values that a default-constructed graph and pass start with. The rows of isValid_data()
// build on them, for example on a wrap mode of 0 and an alpha of 1, so a changed default can alter
// what a row tests.
void TestVulkanRenderGraph::defaultsEnumsAndLimits()
{
    // Checked at compile time: a different underlying type stops the build rather than failing a
    // test.
    static_assert(std::is_same_v<std::underlying_type_t<Graph::Format>, std::uint8_t>);
    static_assert(std::is_same_v<std::underlying_type_t<Graph::ScaleSource>, std::uint8_t>);

    const VulkanRenderGraph graph;
    QVERIFY(graph.passes.isEmpty());
    // -1 means that the graph has no feedback pass, which is why the range rows start at -2.
    QCOMPARE(graph.feedbackPassIndex, -1);
    QVERIFY(graph.presetQrcPath.isEmpty());
    QVERIFY(!graph.finalRealPassRespondsToHdr);

    const Pass pass;
    QVERIFY(pass.fragmentSpirvResource.isEmpty());
    QVERIFY(pass.vertexSpirvResource.isEmpty());
    QVERIFY(pass.debugName.isEmpty());
    QVERIFY(pass.format == Graph::Format::RGBA16F);
    QVERIFY(pass.scaleSource == Graph::ScaleSource::Source);
    QCOMPARE(pass.scaleX, 1.0f);
    QCOMPARE(pass.scaleY, 1.0f);
    QCOMPARE(pass.absoluteWidth, 0);
    QCOMPARE(pass.absoluteHeight, 0);
    // Here -1 stands for no earlier pass to take the extent from, and -2 is an error.
    QCOMPARE(pass.scaleInputPassIndex, -1);
    QVERIFY(pass.linearFilter);
    QVERIFY(!pass.mipmap);
    QVERIFY(!pass.cacheByParameters);
    QVERIFY(pass.constantBlackWhenZero.isEmpty());
    QCOMPARE(pass.constantBlackAlpha, 1.0f);
    QVERIFY(!pass.shareConstantBlack);
    QCOMPARE(pass.wrapMode, 0);
    QVERIFY(!pass.isFeedbackTarget);
    QVERIFY(!pass.isFeedbackReader);
    QVERIFY(!pass.isFinalPass);
    // "None" is -2 for this field, unlike scaleInputPassIndex, where it is -1. An auxPassIndex of
    // -1 breaks AuxFromEarlierPass, so the two defaults must not be swapped.
    QCOMPARE(pass.auxPassIndex, -2);
    QVERIFY(!pass.auxFlag);
    QCOMPARE(pass.auxValue, 0.0f);
    QVERIFY(pass.sampledInputs.isEmpty());
    QVERIFY(pass.params.isEmpty());

    // Fixes the number behind each enumerator, so that reordering them or inserting one in the
    // middle shows up here.
    QCOMPARE(int(Graph::Format::R11G11B10F), 0);
    QCOMPARE(int(Graph::Format::RGBA16F), 1);
    QCOMPARE(int(Graph::Format::RGBA8), 2);
    QCOMPARE(int(Graph::Format::RGBA32F), 3);
    QCOMPARE(int(Graph::ScaleSource::Source), 0);
    QCOMPARE(int(Graph::ScaleSource::Viewport), 1);
    QCOMPARE(int(Graph::ScaleSource::Absolute), 2);

    // The count rows below (8 and 9 inputs, 15 and 16 parameters) and the texts in
    // ruleTexts_data() spell these limits out as numbers, so a new limit needs changes there as
    // well.
    QCOMPARE(Graph::MaxSampledInputsPerPass, 8);
    QCOMPARE(Graph::MaxParamFloatsPerPass, 15);
    // The generated header carries these as numbers.
    QCOMPARE(ResourceRef::FeedbackImage, -1);
    QCOMPARE(ResourceRef::SourceImage, -2);
    // Differs from the default wrap mode of 0, so a pass that shares its constant black has to set
    // it explicitly.
    QCOMPARE(Graph::SharedConstantBlackWrapMode, 1);
}

// Rows are grouped by rule, and many change pass 1, because it has both an earlier and a later
// neighbour. A row should break nothing but its own rule where that is possible, so that it does
// not depend on the order of the checks.
void TestVulkanRenderGraph::isValid_data()
{
    QTest::addColumn<Mutation>("mutate");
    QTest::addColumn<Verdict>("expected");

    // The control row: if the unchanged graph were not valid, the verdicts of the other rows would
    // mean little.
    valid("base graph", [](Graph &) {});
    // One pass is both first and last, so it must be final and can sample only the source image
    // or, as a feedback reader, itself.
    valid("single final pass sampling the source", [](Graph &g) {
        g.passes = {makePass({ResourceRef::SourceImage})};
        g.passes[0].isFinalPass = true;
    });

    // Graph rules before the passes.
    broken("no passes", Rule::HasPasses, -1, [](Graph &g) { g.passes.clear(); });
    // The first value below -1, which would mean no feedback pass.
    broken("feedbackPassIndex -2", Rule::FeedbackPassInRange, -1, [](Graph &g) { g.feedbackPassIndex = -2; });
    // The base graph has passes 0 to 2, so 3 is the first index past the end.
    broken("feedbackPassIndex N", Rule::FeedbackPassInRange, -1, [](Graph &g) { g.feedbackPassIndex = 3; });

    // Extent reference.
    broken("scaleInputPassIndex 0 on pass 0", Rule::ExtentFromEarlierPass, 0, [](Graph &g) {
        g.passes[0].scaleInputPassIndex = 0;
    });
    // A pass cannot take its extent from itself; for pass 2 the highest index allowed is 1, as the
    // next row shows.
    broken("scaleInputPassIndex own index", Rule::ExtentFromEarlierPass, 2, [](Graph &g) {
        g.passes[2].scaleInputPassIndex = 2;
    });
    valid("scaleInputPassIndex previous pass", [](Graph &g) { g.passes[2].scaleInputPassIndex = 1; });
    broken("scaleInputPassIndex -2", Rule::ExtentFromEarlierPass, 1, [](Graph &g) {
        g.passes[1].scaleInputPassIndex = -2;
    });

    // Feedback flags.
    broken("feedback reader without target", Rule::FeedbackFlags, 1, [](Graph &g) {
        g.passes[1].isFeedbackReader = true;
    });
    // The target flag alone is enough to break the rule on the final pass, even though nothing
    // reads the feedback.
    broken("final pass is feedback target", Rule::FeedbackFlags, 2, [](Graph &g) {
        g.passes[2].isFeedbackTarget = true;
    });
    // The dependence runs one way: a reader must be a target, but a target need not be read.
    // feedbackPassIndex stays -1 here, and that is accepted as well.
    valid("feedback target not reading feedback", [](Graph &g) { g.passes[1].isFeedbackTarget = true; });

    // Aux pass index.
    broken("auxPassIndex -1", Rule::AuxFromEarlierPass, 1, [](Graph &g) { g.passes[1].auxPassIndex = -1; });
    // Own index and later index are both refused, since the auxiliary pass must come strictly
    // before this one.
    broken("auxPassIndex own index", Rule::AuxFromEarlierPass, 1, [](Graph &g) { g.passes[1].auxPassIndex = 1; });
    broken("auxPassIndex later pass", Rule::AuxFromEarlierPass, 1, [](Graph &g) { g.passes[1].auxPassIndex = 2; });
    valid("auxPassIndex earlier pass", [](Graph &g) { g.passes[2].auxPassIndex = 0; });

    // Shader resources.
    broken("empty vertex resource", Rule::ShaderResources, 1, [](Graph &g) {
        g.passes[1].vertexSpirvResource.clear();
    });
    broken("empty fragment resource", Rule::ShaderResources, 0, [](Graph &g) {
        g.passes[0].fragmentSpirvResource.clear();
    });

    // Input and parameter counts.
    valid("8 sampled inputs", [](Graph &g) {
        // Repeated inputs each count, so three distinct images fill all eight places. The replaced
        // pass has lost its final flag, hence the next line.
        g.passes[2] = makePass({1, 0, ResourceRef::SourceImage, 1, 0, ResourceRef::SourceImage, 1, 0});
        g.passes[2].isFinalPass = true;
    });
    broken("9 sampled inputs", Rule::SampledInputLimit, 2, [](Graph &g) {
        // Every one of the nine entries is legal by itself, so the count is the only thing wrong.
        g.passes[2] = makePass({1, 0, ResourceRef::SourceImage, 1, 0, ResourceRef::SourceImage, 1, 0, 1});
        g.passes[2].isFinalPass = true;
    });
    // Uses every slot exactly once, the fullest parameter list a pass can have.
    valid("15 params at offsets 0 to 14", [](Graph &g) { g.passes[1].params = paramsAt(offsetRange(15)); });
    // Sixteen floats cannot fit fifteen slots either; the count comes first.
    broken("16 params", Rule::ParameterLimit, 1, [](Graph &g) { g.passes[1].params = paramsAt(offsetRange(16)); });

    // Parameter slots.
    broken("single param at offset 15", Rule::ParameterSlots, 1, [](Graph &g) { g.passes[1].params = paramsAt({15}); });
    // The ids differ, "p0" and "p1", so it is the shared slot that breaks the rule and not a
    // repeated name.
    broken("two params sharing offset 3", Rule::ParameterSlots, 1, [](Graph &g) {
        g.passes[1].params = paramsAt({3, 3});
    });
    // Slots may be left empty between parameters; they only have to be distinct and below 15.
    valid("params at offsets 0 and 5", [](Graph &g) { g.passes[1].params = paramsAt({0, 5}); });

    // Shared constant black.
    valid("shared constant black with wrap mode 1", [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].shareConstantBlack = true;
        g.passes[1].wrapMode = Graph::SharedConstantBlackWrapMode;
    });
    // The wrap mode is left at its default of 0, the one thing that separates this row from the
    // valid one above.
    broken("shared constant black with wrap mode 0", Rule::SharedConstantBlack, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].shareConstantBlack = true;
    });
    // The wrap mode is right here, so only the missing parameter id is at fault.
    broken("shared constant black without id", Rule::SharedConstantBlack, 1, [](Graph &g) {
        g.passes[1].shareConstantBlack = true;
        g.passes[1].wrapMode = Graph::SharedConstantBlackWrapMode;
    });

    // Constant-black passes.
    valid("constant black with own id", [](Graph &g) { makeConstantBlack(g); });
    // The parameter may belong to any pass of the graph: pass 0 receives "gain" while pass 1,
    // which names it, has no parameters.
    valid("constant black id carried only by another pass", [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("gain", 0)};
    });
    broken("constant black id carried by no pass", Rule::ConstantBlackPass, 1, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("level", 0)};
    });
    broken("constant black id in a graph without params", Rule::ConstantBlackPass, 1, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
    });
    // Ids are compared exactly, so "Gain" does not satisfy "gain".
    broken("constant black id differs in case", Rule::ConstantBlackPass, 1, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("Gain", 0)};
    });
    broken("constant black with mipmap", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].mipmap = true;
    });
    // Pass 1 meets the rule for cached passes in full, with no inputs and an absolute size, so it
    // is the combination with constant black that is refused.
    broken("constant black cached by parameters", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        makeParameterCached(g);
    });
    // Pass 2 stays the one ordinary final pass, so only the constant-black rule breaks.
    broken("constant black marked final", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].isFinalPass = true;
    });
    broken("constant black feedback target", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].isFeedbackTarget = true;
    });
    // Both flags are set because a reader that is no target would break FeedbackFlags as well.
    broken("constant black feedback reader", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].isFeedbackTarget = true;
        g.passes[1].isFeedbackReader = true;
    });
    broken("constant black alpha 0.5", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].constantBlackAlpha = 0.5f;
    });
    // NaN is unequal to 0 and to 1 and fails every ordering test too, so a check written as "below
    // 0 or above 1" would let it through.
    broken("constant black alpha NaN", Rule::ConstantBlackPass, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].constantBlackAlpha = std::numeric_limits<float>::quiet_NaN();
    });
    // Negative zero compares equal to 0, so it counts as alpha 0.
    valid("constant black alpha -0.0", [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = -0.0f; });
    valid("constant black alpha 0.0", [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = 0.0f; });
    valid("constant black alpha 1.0", [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = 1.0f; });
    // Being constant black does not exempt a pass from the rule on its inputs. The outer braces
    // are the list, the inner ones a single ResourceRef.
    broken("constant black sampling itself", Rule::SampledInputs, 1, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].sampledInputs = {{1}};
    });

    // Parameter-cached passes.
    valid("parameter cached before the last pass", [](Graph &g) { makeParameterCached(g); });
    // Pass 0 would be a legal input for an ordinary pass 1; only the caching forbids it.
    broken("parameter cached with one input", Rule::ParameterCachedPass, 1, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].sampledInputs = {{0}};
    });
    broken("parameter cached with viewport size", Rule::ParameterCachedPass, 1, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].scaleSource = Graph::ScaleSource::Viewport;
    });
    // Source is the default scale source, so this is also what a cached pass gets when its size is
    // never set.
    broken("parameter cached with source size", Rule::ParameterCachedPass, 1, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].scaleSource = Graph::ScaleSource::Source;
    });
    broken("parameter cached feedback target", Rule::ParameterCachedPass, 1, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].isFeedbackTarget = true;
    });
    broken("parameter cached marked final", Rule::ParameterCachedPass, 1, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].isFinalPass = true;
    });

    // Sampled inputs.
    broken("input -1 without feedback reader", Rule::SampledInputs, 1, [](Graph &g) {
        // Input 0 is fine; -1 stands for the pass's own feedback and needs isFeedbackReader, which
        // is off here.
        g.passes[1].sampledInputs = {{0}, {ResourceRef::FeedbackImage}};
    });
    // The source image is open to later passes too, not just to pass 0.
    valid("input -2 on pass 2", [](Graph &g) { g.passes[2].sampledInputs = {{1}, {ResourceRef::SourceImage}}; });
    // With its own index a pass would read the image it is writing. Its own feedback is reached
    // through -1 instead, as the valid feedback row below does.
    broken("input own index", Rule::SampledInputs, 1, [](Graph &g) { g.passes[1].sampledInputs = {{1}}; });
    // -1 and -2 are the only negative values with a meaning, so -3 is the first one without.
    broken("input -3", Rule::SampledInputs, 1, [](Graph &g) { g.passes[1].sampledInputs = {{-3}}; });
    broken("input later pass", Rule::SampledInputs, 1, [](Graph &g) { g.passes[1].sampledInputs = {{2}}; });
    valid("feedback pass sampling previous pass and itself", [](Graph &g) {
        g.passes[1].isFeedbackTarget = true;
        g.passes[1].isFeedbackReader = true;
        g.passes[1].sampledInputs = {{0}, {ResourceRef::FeedbackImage}};
        g.feedbackPassIndex = 1;
    });

    // Graph rules after the passes.
    broken("feedbackPassIndex names a non-target", Rule::FeedbackPassIsTarget, 1, [](Graph &g) {
        // Index 1 is within the graph, so the range rule holds, but pass 1 is no feedback target.
        // The verdict names that pass, although the faulty value belongs to the graph.
        g.feedbackPassIndex = 1;
    });
    broken("no final pass", Rule::OneFinalPassLast, -1, [](Graph &g) { g.passes[2].isFinalPass = false; });
    broken("two final passes", Rule::OneFinalPassLast, -1, [](Graph &g) { g.passes[1].isFinalPass = true; });
    // Exactly one pass is final, but it is pass 1 of 0 to 2: the position matters as well as the
    // count.
    broken("final pass not last", Rule::OneFinalPassLast, -1, [](Graph &g) {
        g.passes[1].isFinalPass = true;
        g.passes[2].isFinalPass = false;
    });
    // What compiling a preset without declared passes gives: only the boost pass.
    broken("only a boost pass sampling -1", Rule::SampledInputs, 0, [](Graph &g) {
        // The single pass is final and last, so nothing but its input is wrong: it reads feedback
        // without being a feedback reader.
        g.passes = {makePass({ResourceRef::FeedbackImage})};
        g.passes[0].isFinalPass = true;
    });
}

void TestVulkanRenderGraph::isValid()
{
    QFETCH(Mutation, mutate);
    QFETCH(Verdict, expected);

    // Each row starts from a new graph, so no mutation carries over to the next.
    VulkanRenderGraph graph = baseGraph();
    mutate(graph);
    const Verdict verdict = graph.firstBrokenRule();
    // isValid() and firstBrokenRule() must agree: valid exactly when no rule is returned.
    QCOMPARE(graph.isValid(), !expected.has_value());
    // QCOMPARE leaves the function when it fails, so verdict holds a value wherever it is
    // dereferenced below.
    QCOMPARE(verdict.has_value(), expected.has_value());
    if (expected) {
        // Compares the texts so that a failure prints the rules in words. This works because
        // ruleTexts() expects a different text for each rule.
        QCOMPARE(VulkanRenderGraph::ruleText(verdict->rule), VulkanRenderGraph::ruleText(expected->rule));
        QCOMPARE(verdict->passIndex, expected->passIndex);
    }
}

// Sets many fields to values other than their defaults, so that a check which rewrote, sorted or
// reset something would be noticed. The graph has to stay valid, or the check could stop at an
// early rule and leave the later ones unexercised.
void TestVulkanRenderGraph::isValidLeavesGraphUnchanged()
{
    VulkanRenderGraph graph = baseGraph();
    makeConstantBlack(graph);
    graph.passes[1].shareConstantBlack = true;
    graph.passes[1].wrapMode = Graph::SharedConstantBlackWrapMode;
    graph.passes[1].constantBlackAlpha = -0.0f;
    // Inserting at 1 moves the constant-black pass to index 2 and the final pass to index 3.
    // Indices stored in the passes are not adjusted, so the lines below use the new numbering.
    graph.passes.insert(1, makePass({0, ResourceRef::FeedbackImage, ResourceRef::SourceImage}));
    graph.passes[1].isFeedbackTarget = true;
    graph.passes[1].isFeedbackReader = true;
    // The offsets are deliberately out of order: sorting the list in place would change it and be
    // caught.
    graph.passes[1].params = paramsAt({4, 0, 9});
    graph.passes[1].debugName = QStringLiteral("feedback");
    graph.passes[1].scaleSource = Graph::ScaleSource::Viewport;
    graph.passes[1].scaleX = 0.5f;
    graph.passes[1].auxPassIndex = 0;
    graph.passes[1].auxFlag = true;
    graph.passes[1].auxValue = 2.5f;
    // Without this the final pass would still sample index 1 alone, which is now the feedback
    // pass, and the constant-black pass at 2 would go unread.
    graph.passes[3].sampledInputs = {{2}, {1}};
    graph.passes[3].scaleInputPassIndex = 1;
    graph.feedbackPassIndex = 1;
    graph.presetQrcPath = QStringLiteral(":/shaders/test.slangp");
    graph.finalRealPassRespondsToHdr = true;

    // Qt containers share their data until one side writes, so a change made through graph would
    // detach it and leave this copy as it was.
    const VulkanRenderGraph before = graph;
    QVERIFY(graph.isValid());

    // Has to hold before the loop, which indexes both lists with one counter.
    QCOMPARE(graph.passes.size(), before.passes.size());
    for (qsizetype i = 0; i < graph.passes.size(); ++i)
        QVERIFY2(samePass(graph.passes[i], before.passes[i]), qPrintable(QStringLiteral("pass %1").arg(i)));
    QCOMPARE(graph.feedbackPassIndex, before.feedbackPassIndex);
    QCOMPARE(graph.presetQrcPath, before.presetQrcPath);
    QCOMPARE(graph.finalRealPassRespondsToHdr, before.finalRealPassRespondsToHdr);
}

// Each rule in the words its note gives the author of a preset, with the
// limits as numbers.
void TestVulkanRenderGraph::ruleTexts_data()
{
    // The rule travels as an int and is cast back to Rule in ruleTexts(), which spares it a
    // meta-type declaration of its own.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QByteArray>("text");

    const auto text = [](const char *name, Rule rule, const char *words) {
        QTest::newRow(name) << int(rule) << QByteArray(words);
    };
    text("has passes", Rule::HasPasses, "a graph holds at least one pass");
    text("feedback pass in range", Rule::FeedbackPassInRange,
         "the feedback pass, when there is one, is a pass of the graph");
    text("extent from an earlier pass", Rule::ExtentFromEarlierPass,
         "a pass takes its extent from an earlier pass or from none");
    text("feedback flags", Rule::FeedbackFlags,
         "a pass that reads feedback is also a feedback target, and no feedback pass is the final pass");
    text("auxiliary pass", Rule::AuxFromEarlierPass, "a pass's auxiliary pass, when it has one, is an earlier pass");
    text("shader resources", Rule::ShaderResources, "a pass names a fragment and a vertex shader");
    // The 8 here and the 15 in the parameter texts repeat MaxSampledInputsPerPass and
    // MaxParamFloatsPerPass by hand, so a changed limit must be changed here too.
    text("sampled input limit", Rule::SampledInputLimit, "a pass samples at most 8 images");
    text("parameter limit", Rule::ParameterLimit, "a pass receives at most 15 parameters");
    text("parameter slots", Rule::ParameterSlots,
         "each parameter of a pass has a push-constant float of its own, one of the first 15");
    text("shared constant black", Rule::SharedConstantBlack,
         "a pass that shares its constant black names its parameter and uses wrap mode 1");
    text("constant-black pass", Rule::ConstantBlackPass,
         "a constant-black pass names a parameter some pass receives, is no feedback, final, mipmapped or cached "
         "pass, and has alpha 0 or 1");
    text("parameter-cached pass", Rule::ParameterCachedPass,
         "a pass cached by its parameters samples nothing, has an absolute size, and is no feedback pass and not "
         "the final pass");
    text("sampled inputs", Rule::SampledInputs,
         "a pass samples only earlier passes, the source image, and its own feedback when it reads feedback");
    text("feedback pass is a target", Rule::FeedbackPassIsTarget,
         "the feedback pass is a feedback target and not the final pass");
    text("one final pass, the last", Rule::OneFinalPassLast, "exactly one pass, the last, is the final pass");
}

void TestVulkanRenderGraph::ruleTexts()
{
    QFETCH(int, rule);
    QFETCH(QByteArray, text);
    // Both sides are QByteArrays, so the characters are compared and not the addresses of two
    // strings.
    QCOMPARE(QByteArray(VulkanRenderGraph::ruleText(static_cast<Rule>(rule))), text);
}

// Runs without an application object, which is enough because nothing here needs an event loop or
// a window.
QTEST_APPLESS_MAIN(TestVulkanRenderGraph)
#include "tst_vulkanrendergraph.moc"
