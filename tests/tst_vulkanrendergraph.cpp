#include "VulkanRenderGraph.h"

#include <QTest>

#include <functional>
#include <limits>
#include <type_traits>

using Graph = VulkanRenderGraph;
using Pass = VulkanRenderGraph::Pass;
using Mutation = std::function<void(VulkanRenderGraph &)>;

Q_DECLARE_METATYPE(Mutation)

namespace {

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
    graph.passes = {makePass({-2}), makePass({0}), makePass({1})};
    graph.passes[2].isFinalPass = true;
    return graph;
}

VulkanRenderGraph::PushConstantParam param(const char *id, std::uint32_t offset)
{
    return VulkanRenderGraph::PushConstantParam{QString::fromLatin1(id), offset};
}

// Parameters "p0", "p1", ... at the offsets given, in that order.
QList<VulkanRenderGraph::PushConstantParam> paramsAt(QList<std::uint32_t> offsets)
{
    QList<VulkanRenderGraph::PushConstantParam> params;
    for (std::uint32_t offset : offsets)
        params.append({QStringLiteral("p%1").arg(params.size()), offset});
    return params;
}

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
    graph.passes[1].constantBlackWhenZero = QStringLiteral("gain");
    graph.passes[1].params = {param("gain", 0)};
}

// Turns pass 1 into a well-formed parameter-cached pass.
void makeParameterCached(VulkanRenderGraph &graph)
{
    graph.passes[1].cacheByParameters = true;
    graph.passes[1].sampledInputs.clear();
    graph.passes[1].scaleSource = VulkanRenderGraph::ScaleSource::Absolute;
}

void row(const char *name, bool expected, const Mutation &mutate)
{
    QTest::newRow(name) << mutate << expected;
}

bool samePass(const Pass &a, const Pass &b)
{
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

class TestVulkanRenderGraph : public QObject {
    Q_OBJECT

private slots:
    void defaultsEnumsAndLimits();
    void isValid_data();
    void isValid();
    void isValidLeavesGraphUnchanged();
};

void TestVulkanRenderGraph::defaultsEnumsAndLimits()
{
    static_assert(std::is_same_v<std::underlying_type_t<Graph::Format>, std::uint8_t>);
    static_assert(std::is_same_v<std::underlying_type_t<Graph::ScaleSource>, std::uint8_t>);

    const VulkanRenderGraph graph;
    QVERIFY(graph.passes.isEmpty());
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
    QCOMPARE(pass.auxPassIndex, -2);
    QVERIFY(!pass.auxFlag);
    QCOMPARE(pass.auxValue, 0.0f);
    QVERIFY(pass.sampledInputs.isEmpty());
    QVERIFY(pass.params.isEmpty());

    QCOMPARE(int(Graph::Format::R11G11B10F), 0);
    QCOMPARE(int(Graph::Format::RGBA16F), 1);
    QCOMPARE(int(Graph::Format::RGBA8), 2);
    QCOMPARE(int(Graph::Format::RGBA32F), 3);
    QCOMPARE(int(Graph::ScaleSource::Source), 0);
    QCOMPARE(int(Graph::ScaleSource::Viewport), 1);
    QCOMPARE(int(Graph::ScaleSource::Absolute), 2);

    QCOMPARE(Graph::MaxSampledInputsPerPass, 8);
    QCOMPARE(Graph::MaxParamFloatsPerPass, 15);
}

void TestVulkanRenderGraph::isValid_data()
{
    QTest::addColumn<Mutation>("mutate");
    QTest::addColumn<bool>("expected");

    row("base graph", true, [](Graph &) {});
    row("single final pass sampling the source", true, [](Graph &g) {
        g.passes = {makePass({-2})};
        g.passes[0].isFinalPass = true;
    });

    // Graph rules before the passes.
    row("no passes", false, [](Graph &g) { g.passes.clear(); });
    row("feedbackPassIndex -2", false, [](Graph &g) { g.feedbackPassIndex = -2; });
    row("feedbackPassIndex N", false, [](Graph &g) { g.feedbackPassIndex = 3; });

    // Extent reference.
    row("scaleInputPassIndex 0 on pass 0", false, [](Graph &g) { g.passes[0].scaleInputPassIndex = 0; });
    row("scaleInputPassIndex own index", false, [](Graph &g) { g.passes[2].scaleInputPassIndex = 2; });
    row("scaleInputPassIndex previous pass", true, [](Graph &g) { g.passes[2].scaleInputPassIndex = 1; });
    row("scaleInputPassIndex -2", false, [](Graph &g) { g.passes[1].scaleInputPassIndex = -2; });

    // Feedback flags.
    row("feedback reader without target", false, [](Graph &g) { g.passes[1].isFeedbackReader = true; });
    row("final pass is feedback target", false, [](Graph &g) { g.passes[2].isFeedbackTarget = true; });
    row("feedback target not reading feedback", true, [](Graph &g) { g.passes[1].isFeedbackTarget = true; });

    // Aux pass index.
    row("auxPassIndex -1", false, [](Graph &g) { g.passes[1].auxPassIndex = -1; });
    row("auxPassIndex own index", false, [](Graph &g) { g.passes[1].auxPassIndex = 1; });
    row("auxPassIndex later pass", false, [](Graph &g) { g.passes[1].auxPassIndex = 2; });
    row("auxPassIndex earlier pass", true, [](Graph &g) { g.passes[2].auxPassIndex = 0; });

    // Shader resources.
    row("empty vertex resource", false, [](Graph &g) { g.passes[1].vertexSpirvResource.clear(); });
    row("empty fragment resource", false, [](Graph &g) { g.passes[0].fragmentSpirvResource.clear(); });

    // Input and parameter counts.
    row("8 sampled inputs", true, [](Graph &g) { g.passes[2] = makePass({1, 0, -2, 1, 0, -2, 1, 0}); g.passes[2].isFinalPass = true; });
    row("9 sampled inputs", false, [](Graph &g) { g.passes[2] = makePass({1, 0, -2, 1, 0, -2, 1, 0, 1}); g.passes[2].isFinalPass = true; });
    row("15 params at offsets 0 to 14", true, [](Graph &g) { g.passes[1].params = paramsAt(offsetRange(15)); });
    // Sixteen floats cannot fit fifteen slots, so the slot rule breaks as well.
    row("16 params", false, [](Graph &g) { g.passes[1].params = paramsAt(offsetRange(16)); });

    // Parameter slots.
    row("single param at offset 15", false, [](Graph &g) { g.passes[1].params = paramsAt({15}); });
    row("two params sharing offset 3", false, [](Graph &g) { g.passes[1].params = paramsAt({3, 3}); });
    row("params at offsets 0 and 5", true, [](Graph &g) { g.passes[1].params = paramsAt({0, 5}); });

    // Shared constant black.
    row("shared constant black with wrap mode 1", true, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].shareConstantBlack = true;
        g.passes[1].wrapMode = 1;
    });
    row("shared constant black with wrap mode 0", false, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].shareConstantBlack = true;
    });
    row("shared constant black without id", false, [](Graph &g) {
        g.passes[1].shareConstantBlack = true;
        g.passes[1].wrapMode = 1;
    });

    // Constant-black passes.
    row("constant black with own id", true, [](Graph &g) { makeConstantBlack(g); });
    row("constant black id carried only by another pass", true, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("gain", 0)};
    });
    row("constant black id carried by no pass", false, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("level", 0)};
    });
    row("constant black id in a graph without params", false, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
    });
    row("constant black id differs in case", false, [](Graph &g) {
        g.passes[1].constantBlackWhenZero = QStringLiteral("gain");
        g.passes[0].params = {param("Gain", 0)};
    });
    row("constant black with mipmap", false, [](Graph &g) { makeConstantBlack(g); g.passes[1].mipmap = true; });
    row("constant black cached by parameters", false, [](Graph &g) {
        makeConstantBlack(g);
        makeParameterCached(g);
    });
    // Pass 2 stays the one ordinary final pass, so only the constant-black rule breaks.
    row("constant black marked final", false, [](Graph &g) { makeConstantBlack(g); g.passes[1].isFinalPass = true; });
    row("constant black feedback target", false, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].isFeedbackTarget = true;
    });
    row("constant black feedback reader", false, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].isFeedbackTarget = true;
        g.passes[1].isFeedbackReader = true;
    });
    row("constant black alpha 0.5", false, [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = 0.5f; });
    row("constant black alpha NaN", false, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].constantBlackAlpha = std::numeric_limits<float>::quiet_NaN();
    });
    row("constant black alpha -0.0", true, [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = -0.0f; });
    row("constant black alpha 0.0", true, [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = 0.0f; });
    row("constant black alpha 1.0", true, [](Graph &g) { makeConstantBlack(g); g.passes[1].constantBlackAlpha = 1.0f; });
    row("constant black sampling itself", false, [](Graph &g) {
        makeConstantBlack(g);
        g.passes[1].sampledInputs = {{1}};
    });

    // Parameter-cached passes.
    row("parameter cached before the last pass", true, [](Graph &g) { makeParameterCached(g); });
    row("parameter cached with one input", false, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].sampledInputs = {{0}};
    });
    row("parameter cached with viewport size", false, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].scaleSource = Graph::ScaleSource::Viewport;
    });
    row("parameter cached with source size", false, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].scaleSource = Graph::ScaleSource::Source;
    });
    row("parameter cached feedback target", false, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].isFeedbackTarget = true;
    });
    row("parameter cached marked final", false, [](Graph &g) {
        makeParameterCached(g);
        g.passes[1].isFinalPass = true;
    });

    // Sampled inputs.
    row("input -1 without feedback reader", false, [](Graph &g) { g.passes[1].sampledInputs = {{0}, {-1}}; });
    row("input -2 on pass 2", true, [](Graph &g) { g.passes[2].sampledInputs = {{1}, {-2}}; });
    row("input own index", false, [](Graph &g) { g.passes[1].sampledInputs = {{1}}; });
    row("input -3", false, [](Graph &g) { g.passes[1].sampledInputs = {{-3}}; });
    row("input later pass", false, [](Graph &g) { g.passes[1].sampledInputs = {{2}}; });
    row("feedback pass sampling previous pass and itself", true, [](Graph &g) {
        g.passes[1].isFeedbackTarget = true;
        g.passes[1].isFeedbackReader = true;
        g.passes[1].sampledInputs = {{0}, {-1}};
        g.feedbackPassIndex = 1;
    });

    // Graph rules after the passes.
    row("feedbackPassIndex names a non-target", false, [](Graph &g) { g.feedbackPassIndex = 1; });
    row("no final pass", false, [](Graph &g) { g.passes[2].isFinalPass = false; });
    row("two final passes", false, [](Graph &g) { g.passes[1].isFinalPass = true; });
    row("final pass not last", false, [](Graph &g) {
        g.passes[1].isFinalPass = true;
        g.passes[2].isFinalPass = false;
    });
    // What compiling a preset without declared passes gives: only the boost pass.
    row("only a boost pass sampling -1", false, [](Graph &g) {
        g.passes = {makePass({-1})};
        g.passes[0].isFinalPass = true;
    });
}

void TestVulkanRenderGraph::isValid()
{
    QFETCH(Mutation, mutate);
    QFETCH(bool, expected);

    VulkanRenderGraph graph = baseGraph();
    mutate(graph);
    QCOMPARE(graph.isValid(), expected);
}

void TestVulkanRenderGraph::isValidLeavesGraphUnchanged()
{
    VulkanRenderGraph graph = baseGraph();
    makeConstantBlack(graph);
    graph.passes[1].shareConstantBlack = true;
    graph.passes[1].wrapMode = 1;
    graph.passes[1].constantBlackAlpha = -0.0f;
    graph.passes.insert(1, makePass({0, -1, -2}));
    graph.passes[1].isFeedbackTarget = true;
    graph.passes[1].isFeedbackReader = true;
    graph.passes[1].params = paramsAt({4, 0, 9});
    graph.passes[1].debugName = QStringLiteral("feedback");
    graph.passes[1].scaleSource = Graph::ScaleSource::Viewport;
    graph.passes[1].scaleX = 0.5f;
    graph.passes[1].auxPassIndex = 0;
    graph.passes[1].auxFlag = true;
    graph.passes[1].auxValue = 2.5f;
    graph.passes[3].sampledInputs = {{2}, {1}};
    graph.passes[3].scaleInputPassIndex = 1;
    graph.feedbackPassIndex = 1;
    graph.presetQrcPath = QStringLiteral(":/shaders/test.slangp");
    graph.finalRealPassRespondsToHdr = true;

    const VulkanRenderGraph before = graph;
    QVERIFY(graph.isValid());

    QCOMPARE(graph.passes.size(), before.passes.size());
    for (qsizetype i = 0; i < graph.passes.size(); ++i)
        QVERIFY2(samePass(graph.passes[i], before.passes[i]), qPrintable(QStringLiteral("pass %1").arg(i)));
    QCOMPARE(graph.feedbackPassIndex, before.feedbackPassIndex);
    QCOMPARE(graph.presetQrcPath, before.presetQrcPath);
    QCOMPARE(graph.finalRealPassRespondsToHdr, before.finalRealPassRespondsToHdr);
}

QTEST_APPLESS_MAIN(TestVulkanRenderGraph)
#include "tst_vulkanrendergraph.moc"
