// The SPIR-V reader and the walk from each fragment entry point, over small
// modules assembled from text with SPIRV-Tools: which words are refused, and
// what the code can reach of the push constants and the resources.
#include "SpirvAssembly.h"
#include "SpirvModule.h"
#include "SpirvWalk.h"

#include <QtTest>

#include <cstring>

using namespace passbake;
using testsupport::assembledSpirv;

namespace {

// A block laid out as the renderer pushes it, the parameter array either
// plain or wrapped in a structure of one member, as the Slang compiler emits it.
QString prelude(bool wrapped)
{
    // The text keeps the section order SPIR-V demands: names and decorations before types, and
    // types before the variables that use them. Source and Extra differ in both set and binding,
    // so a mix-up of the two shows in the expected text.
    QString text = QStringLiteral(R"(
OpCapability Shader
OpMemoryModel Logical GLSL450
OpEntryPoint Fragment %main "main" %pc %Source %Extra
OpExecutionMode %main OriginUpperLeft
OpName %Source "Source"
OpName %Extra "Extra"
)") + QLatin1String(testsupport::kRendererBlockDecorations) + QStringLiteral(R"(OpMemberDecorate %wrap 0 Offset 0
OpDecorate %Source DescriptorSet 0
OpDecorate %Source Binding 0
OpDecorate %Extra DescriptorSet 1
OpDecorate %Extra Binding 1
%void = OpTypeVoid
%fn = OpTypeFunction %void
%float = OpTypeFloat 32
%uint = OpTypeInt 32 0
%int = OpTypeInt 32 1
%int_0 = OpConstant %int 0
%int_1 = OpConstant %int 1
%int_2 = OpConstant %int 2
%int_3 = OpConstant %int 3
%int_15 = OpConstant %int 15
%arr = OpTypeArray %float %int_15
%wrap = OpTypeStruct %arr
%Block = OpTypeStruct %PARAMS %uint %int %uint
%pBlock = OpTypePointer PushConstant %Block
%pc = OpVariable %pBlock PushConstant
%pFloat = OpTypePointer PushConstant %float
%pUint = OpTypePointer PushConstant %uint
%pArr = OpTypePointer PushConstant %arr
%fArr = OpTypePointer Function %arr
%fBlock = OpTypePointer Function %Block
%img = OpTypeImage %float 2D 0 0 0 1 Unknown
%simg = OpTypeSampledImage %img
%pSimg = OpTypePointer UniformConstant %simg
%Source = OpVariable %pSimg UniformConstant
%Extra = OpVariable %pSimg UniformConstant
)");
    // %PARAMS is a placeholder and no id of the module, replaced before the text is assembled.
    // Wrapping adds one index level: element 2 is reached with indices 0, 2 in the plain block and
    // 0, 0, 2 in the wrapped one.
    return text.replace(QLatin1String("%PARAMS"), wrapped ? QLatin1String("%wrap") : QLatin1String("%arr"));
}

// The entry point runs body; helper is a function of its own, called when
// the body calls it.
QString program(bool wrapped, const QString &body, const QString &helper = QString())
{
    QString text = prelude(wrapped);
    // SPIR-V wants a function's variables at the start of its first block, so they are declared
    // here and not in the bodies. They give the rows that store a whole array or block somewhere
    // to store it.
    text += QStringLiteral("%main = OpFunction %void None %fn\n%entry = OpLabel\n%fa = OpVariable %fArr Function\n"
                           "%fb = OpVariable %fBlock Function\n");
    text += body;
    text += QStringLiteral("\nOpReturn\nOpFunctionEnd\n");
    // Defined after main although main may call it, since a function's id may be used before its
    // definition. Without a helper text the function is left out, and a body that calls %helper
    // would not assemble.
    if (!helper.isEmpty())
        text += QStringLiteral("%helper = OpFunction %void None %fn\n%hentry = OpLabel\n") + helper
            + QStringLiteral("\nOpReturn\nOpFunctionEnd\n");
    return text;
}

// A float array shows its length and stride, as in "float[15]/4". The switch has no default, so a
// compiler can warn when a new type is not handled.
QString typeText(const PushConstantMember &member)
{
    switch (member.type) {
    case PushConstantMember::Type::Float32:
        return QStringLiteral("float");
    case PushConstantMember::Type::UInt32:
        return QStringLiteral("uint");
    case PushConstantMember::Type::Int32:
        return QStringLiteral("int");
    case PushConstantMember::Type::FloatArray:
        return QStringLiteral("float[%1]/%2").arg(member.length).arg(member.stride);
    case PushConstantMember::Type::FloatArrayOfComputedLength:
        return QStringLiteral("float[computed]");
    case PushConstantMember::Type::Other:
        break;
    }
    return QStringLiteral("other");
}

// Gives name, byte offset and type for each member, for example "params@0:float[15]/4
// frameCount@60:uint".
QString membersText(const FragmentProgramFacts &facts)
{
    QStringList parts;
    for (const PushConstantMember &member : facts.members)
        parts.append(QStringLiteral("%1@%2:%3").arg(member.name).arg(member.offset).arg(typeText(member)));
    return parts.join(QLatin1Char(' '));
}

QString readsText(const FragmentProgramFacts &facts)
{
    QStringList parts;
    for (const PushConstantRead &read : facts.reads) {
        // Tested before the member is looked up, because kEveryMember marks a read of the whole
        // block and is no index into the member list.
        if (read.member == PushConstantRead::kEveryMember) {
            parts.append(QStringLiteral("*"));
            continue;
        }
        const PushConstantMember &member = facts.members.at(read.member);
        QString part = member.name;
        // Elements are shown just for an array of known length. A read of an array of computed
        // length gives the bare name, "params".
        if (member.type == PushConstantMember::Type::FloatArray) {
            part += read.firstElement == read.lastElement
                ? QStringLiteral("[%1]").arg(read.firstElement)
                : QStringLiteral("[%1..%2]").arg(read.firstElement).arg(read.lastElement);
            // Sets an index unknown until run time, "params[0..14]?", apart from a use of the
            // whole array, "params[0..14]".
            if (read.computedIndex)
                part += QLatin1Char('?');
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

// One word for each kind, used by resourcesText(). Kinds without a word of their own come out as
// "other", as the acceleration structure in the rows below does.
QString kindText(ResourceUse::Kind kind)
{
    switch (kind) {
    case ResourceUse::Kind::CombinedImageSampler:
        return QStringLiteral("combined");
    case ResourceUse::Kind::SampledImage:
        return QStringLiteral("image");
    case ResourceUse::Kind::Sampler:
        return QStringLiteral("sampler");
    case ResourceUse::Kind::StorageImage:
        return QStringLiteral("storage-image");
    case ResourceUse::Kind::TexelBuffer:
        return QStringLiteral("texel-buffer");
    case ResourceUse::Kind::InputAttachment:
        return QStringLiteral("input-attachment");
    case ResourceUse::Kind::UniformBuffer:
        return QStringLiteral("uniform-buffer");
    case ResourceUse::Kind::StorageBuffer:
        return QStringLiteral("storage-buffer");
    case ResourceUse::Kind::Other:
        break;
    }
    return QStringLiteral("other");
}

// The form is name:set/binding, with the kind behind it unless it is a combined image sampler:
// "Source:0/0", but "tex:0/5:image". A set or binding the module does not give shows as -1.
QString resourcesText(const FragmentProgramFacts &facts)
{
    QStringList parts;
    for (const ResourceUse &resource : facts.resources)
        parts.append(QStringLiteral("%1:%2/%3").arg(resource.name).arg(resource.set).arg(resource.binding)
                     + (resource.kind == ResourceUse::Kind::CombinedImageSampler
                            ? QString()
                            : QLatin1Char(':') + kindText(resource.kind)));
    return parts.join(QLatin1Char(' '));
}

// Every entry point's facts: its name, how many push-constant blocks it uses,
// then members, reads and resources, each part only when it holds any.
QString entryPointsText(const QList<FragmentProgramFacts> &entryPoints)
{
    // Empty parts are left out so that a row spells out just what it is about. An entry point that
    // uses nothing gives its bare name, such as "main".
    QStringList parts;
    for (const FragmentProgramFacts &facts : entryPoints) {
        QString part = facts.entryPoint;
        if (facts.pushConstantBlocks != 0)
            part += QStringLiteral(" blocks=%1").arg(facts.pushConstantBlocks);
        if (!facts.members.isEmpty())
            part += QStringLiteral(" members=[%1]").arg(membersText(facts));
        if (!facts.reads.isEmpty())
            part += QStringLiteral(" reads=[%1]").arg(readsText(facts));
        if (!facts.resources.isEmpty())
            part += QStringLiteral(" resources=[%1]").arg(resourcesText(facts));
        parts.append(part);
    }
    return parts.join(QStringLiteral(" | "));
}

// The start of a module in which rows declare their entry points, names and
// decorations, then the types they share, then what each row adds.
const char kCapabilities[] = "OpCapability Shader\nOpMemoryModel Logical GLSL450\n";
// Goes after the decorations and before a row's own types. The rows may not define these ids
// again, since an id has one definition in a module.
const char kSharedTypes[] = R"(
%void = OpTypeVoid
%fn = OpTypeFunction %void
%float = OpTypeFloat 32
%uint = OpTypeInt 32 0
%int = OpTypeInt 32 1
%int_0 = OpConstant %int 0
%int_1 = OpConstant %int 1
%int_14 = OpConstant %int 14
%pFloat = OpTypePointer PushConstant %float
%pUint = OpTypePointer PushConstant %uint
%img = OpTypeImage %float 2D 0 0 0 1 Unknown
%simg = OpTypeSampledImage %img
%pSimg = OpTypePointer UniformConstant %simg
)";
// Kept apart from the shared types because some rows need their own %arr and %Block, for the
// Uniform storage class or a specialized length, and defining the ids twice would be an error.
const char kBlockTypes[] = R"(
%int_15 = OpConstant %int 15
%arr = OpTypeArray %float %int_15
%Block = OpTypeStruct %arr %uint %int %uint
%pBlock = OpTypePointer PushConstant %Block
%pc = OpVariable %pBlock PushConstant
)";
// The 15 floats of 4 bytes take bytes 0 to 59, so frameCount follows at 60 and the other two at 64
// and 68.
const QString kBlockMembers = QStringLiteral(
    "params@0:float[15]/4 frameCount@60:uint frameDirection@64:int hdrOutputActive@68:uint");

// A function of no result named name, whose body is body.
QString function(const char *name, const char *body)
{
    // In "%%1" the first percent sign stays and %1 becomes the name, so "main" gives "%main" and
    // "%main_entry". Both texts go in with one arg() call, so percent signs in the body are not
    // searched for place markers.
    return QStringLiteral("%%1 = OpFunction %void None %fn\n%%1_entry = OpLabel\n%2\nOpReturn\nOpFunctionEnd\n")
        .arg(QLatin1String(name), QLatin1String(body));
}

// Writes in the host's byte order and without an alignment requirement. The index counts words and
// is not checked; data() detaches the array first, so other copies of it keep their content.
void setWord(QByteArray &bytes, qsizetype index, quint32 word)
{
    std::memcpy(bytes.data() + index * 4, &word, 4);
}

quint32 wordAt(const QByteArray &bytes, qsizetype index)
{
    quint32 word = 0;
    std::memcpy(&word, bytes.constData() + index * 4, 4);
    return word;
}

// The header of a module of the given version with no instructions, and then words.
QByteArray moduleWords(quint32 version, const QList<quint32> &words)
{
    // Starts from zeros and fills in the magic number, the version and the id bound of 8, so the
    // ids 1 to 7 are allowed. Generator and schema stay 0.
    QByteArray bytes(4 * (5 + words.size()), '\0');
    setWord(bytes, 0, 0x07230203u);
    setWord(bytes, 1, version);
    setWord(bytes, 3, 8);
    for (qsizetype w = 0; w < words.size(); ++w)
        setWord(bytes, 5 + w, words.at(w));
    return bytes;
}

// Turns each group of four bytes around, so a little-endian 03 02 23 07 becomes 07 23 02 03. The
// magic number is turned with the rest, which lets a reader recognise the order.
QByteArray byteSwapped(QByteArray bytes)
{
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4)
        std::reverse(bytes.begin() + at, bytes.begin() + at + 4);
    return bytes;
}

// The module with the language operand of its OpSource set to language.
QByteArray withSourceLanguage(QByteArray bytes, quint32 language)
{
    // Steps from instruction to instruction by the word count in the upper half of the first word,
    // starting behind the header. The module has to be well formed, as a count of 0 would not
    // advance. Without an OpSource, opcode 3, the bytes come back unchanged.
    for (qsizetype at = 5; at < bytes.size() / 4; at += wordAt(bytes, at) >> 16) {
        if ((wordAt(bytes, at) & 0xffffu) == 3)
            setWord(bytes, at + 1, language);
    }
    return bytes;
}

} // namespace

// Rows of text are assembled, read with readSpirvModule(), walked with walkFragmentProgram() and
// compared as one line of text. The last two tests go below that: one damages a module already
// read, the other feeds the reader raw bytes.
class TestSpirvWalk : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void entryPointsAndResources_data();
    void entryPointsAndResources();
    void walkRefuses_data();
    void walkRefuses();
    void operandPastTheEnd();
    void readModule_data();
    void readModule();
};

// Each row gives the body of main within the prelude's module. The arithmetic at the end of many
// bodies, such as adding a value to itself, is there to use the loaded value, because a
// push-constant load without a user does not count as a read.
void TestSpirvWalk::reads_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<QString>("resources");

    QTest::newRow("a constant index names one element")
        << false << "%p = OpAccessChain %pFloat %pc %int_0 %int_2\n%v = OpLoad %float %p\n%w = OpFAdd %float %v %v"
        << "" << "params[2]" << "";
    // The indices of both chains add up: the first picks member 0, the array, and the second
    // element 3 of it.
    QTest::newRow("a chain of chains")
        << false
        << "%a = OpInBoundsAccessChain %pArr %pc %int_0\n%p = OpAccessChain %pFloat %a %int_3\n"
           "%v = OpLoad %float %p\n%w = OpFAdd %float %v %v"
        << "" << "params[3]" << "";
    // The sum of two constants is 2, but the walk does not evaluate instructions. The read
    // therefore covers elements 0 to 14 and is marked as computed.
    QTest::newRow("an index computed at run time reaches every element")
        << false
        << "%i = OpIAdd %int %int_1 %int_1\n%p = OpAccessChain %pFloat %pc %int_0 %i\n%v = OpLoad %float %p\n"
           "%w = OpFAdd %float %v %v"
        << "" << "params[0..14]?" << "";
    // Its first index steps between whole blocks, the next one to a member.
    QTest::newRow("a pointer chain's member index follows its element index")
        << false << "%p = OpPtrAccessChain %pUint %pc %int_0 %int_1\n%v = OpLoad %uint %p\n%w = OpIAdd %uint %v %v"
        << "" << "frameCount" << "";
    // Differs from the first row just by the missing addition, which shows that the use decides
    // and not the load.
    QTest::newRow("a load nobody uses reads nothing")
        << false << "%p = OpAccessChain %pFloat %pc %int_0 %int_2\n%v = OpLoad %float %p" << "" << "" << "";
    // The load takes in the whole array, yet the read is narrowed to element 4, since that is all
    // that is taken out of it. The copy in between must not widen it.
    QTest::newRow("an element extracted from the loaded array")
        << false
        << "%p = OpAccessChain %pArr %pc %int_0\n%a = OpLoad %arr %p\n%c = OpCopyObject %arr %a\n"
           "%e = OpCompositeExtract %float %c 4\n%w = OpFAdd %float %e %e"
        << "" << "params[4]" << "";
    // A store uses the value as a whole, so nothing narrows the read. There is no question mark,
    // as no index was computed.
    QTest::newRow("the loaded array stored whole reads every element")
        << false << "%p = OpAccessChain %pArr %pc %int_0\n%a = OpLoad %arr %p\nOpStore %fa %a" << ""
        << "params[0..14]" << "";
    QTest::newRow("a member extracted from the loaded block")
        << false << "%b = OpLoad %Block %pc\n%e = OpCompositeExtract %uint %b 1\n%w = OpIAdd %uint %e %e" << ""
        << "frameCount" << "";
    // The whole block is used without naming a member, so the facts hold the kEveryMember entry,
    // written "*", in place of four separate reads.
    QTest::newRow("the loaded block stored whole reads every member")
        << false << "%b = OpLoad %Block %pc\nOpStore %fb %b" << "" << "*" << "";
    // The additional index 0 steps into the wrapping structure and must not be taken for the
    // element, which is 2.
    QTest::newRow("the wrapped array of the Slang compiler")
        << true
        << "%p = OpAccessChain %pFloat %pc %int_0 %int_0 %int_2\n%v = OpLoad %float %p\n%w = OpFAdd %float %v %v"
        << "" << "params[2]" << "";
    QTest::newRow("a called function's reads count")
        << false << "%r = OpFunctionCall %void %helper"
        << "%p = OpAccessChain %pUint %pc %int_1\n%v = OpLoad %uint %p\n%w = OpIAdd %uint %v %v"
        << "frameCount" << "";
    // The helper reads frameCount and loads Extra, but main does not call it. Neither may appear,
    // and the block itself then counts as unused.
    QTest::newRow("a function nobody calls is not read")
        << false << ""
        << "%p = OpAccessChain %pUint %pc %int_1\n%v = OpLoad %uint %p\n%w = OpIAdd %uint %v %v\n"
           "%s = OpLoad %simg %Extra"
        << "" << "";
    // The body loads Extra first while the prelude declares Source first, and the declaration
    // decides the order. The loaded values have no user here: for a resource the load itself is
    // enough.
    QTest::newRow("sampled images the code uses, in declaration order")
        << false << "%e = OpLoad %simg %Extra\n%s = OpLoad %simg %Source" << "" << "" << "Source:0/0 Extra:1/1";
}

void TestSpirvWalk::reads()
{
    QFETCH(bool, wrapped);
    QFETCH(QString, body);
    QFETCH(QString, helper);
    QFETCH(QString, reads);
    QFETCH(QString, resources);

    const QByteArray bytes = assembledSpirv(program(wrapped, body, helper));
    // An empty result means the row's text did not assemble, so the row ends here and not with a
    // misleading message from the reader.
    QVERIFY(!bytes.isEmpty());
    SpirvModule module;
    QString error;
    QVERIFY2(readSpirvModule(bytes, module, &error), qPrintable(error));
    QList<FragmentProgramFacts> entryPoints;
    QVERIFY2(walkFragmentProgram(module, entryPoints, &error), qPrintable(error));
    QCOMPARE(entryPoints.size(), 1);
    const FragmentProgramFacts &facts = entryPoints.first();
    QCOMPARE(facts.entryPoint, QStringLiteral("main"));
    // Derived from the text so that the rows need no column for it. Calling the helper counts
    // because the one row that does so reads the block there; a row with a helper that leaves the
    // block alone would need another rule.
    const bool blockReached = body.contains(QLatin1String("%pc")) || body.contains(QLatin1String("%helper"));
    // The members are listed completely as soon as the block is reached, even when the code reads
    // one of them or none.
    QCOMPARE(membersText(facts),
             blockReached ? QStringLiteral("params@0:float[15]/4 frameCount@60:uint frameDirection@64:int "
                                           "hdrOutputActive@68:uint")
                          : QString());
    QCOMPARE(facts.pushConstantBlocks, blockReached ? 1 : 0);
    QCOMPARE(readsText(facts), reads);
    QCOMPARE(resourcesText(facts), resources);
}

// These rows write out whole modules, because they vary what the prelude fixes: entry points,
// decorations, storage classes and resource types. The pieces have to be joined in SPIR-V's order,
// from capabilities through decorations and types to functions.
void TestSpirvWalk::entryPointsAndResources_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("facts");

    const QString blocked = QStringLiteral(" blocks=1 members=[") + kBlockMembers + QLatin1Char(']');
    // Main loads Source alone, and second uses the block and Extra. The facts must stay apart:
    // main shows no block although the module declares one, and second does not show Source.
    QTest::newRow("a second fragment entry point is walked on its own")
        << QLatin1String(kCapabilities)
            + "OpEntryPoint Fragment %main \"main\"\nOpEntryPoint Fragment %second \"second\"\n"
              "OpName %Source \"Source\"\nOpName %Extra \"Extra\"\n"
              "OpDecorate %Source DescriptorSet 0\nOpDecorate %Source Binding 0\n"
              "OpDecorate %Extra DescriptorSet 0\nOpDecorate %Extra Binding 7\n"
            + testsupport::kRendererBlockDecorations + kSharedTypes + kBlockTypes
            + "%Source = OpVariable %pSimg UniformConstant\n%Extra = OpVariable %pSimg UniformConstant\n"
            + function("main", "%s = OpLoad %simg %Source")
            + function("second", "%p = OpAccessChain %pFloat %pc %int_0 %int_14\n%v = OpLoad %float %p\n"
                                 "%w = OpFAdd %float %v %v\n%q = OpAccessChain %pUint %pc %int_1\n"
                                 "%u = OpLoad %uint %q\n%x = OpIAdd %uint %u %u\n%e = OpLoad %simg %Extra")
        << "main resources=[Source:0/0] | second" + blocked + " reads=[params[14] frameCount] resources=[Extra:0/7]";
    // Vert loads Source, so a walk that began there as well would list the resource or a second
    // entry point.
    QTest::newRow("a vertex entry point is not walked")
        << QLatin1String(kCapabilities)
            + "OpEntryPoint Vertex %vert \"vert\"\nOpEntryPoint Fragment %main \"main\"\nOpName %Source \"Source\"\n"
            + kSharedTypes + "%Source = OpVariable %pSimg UniformConstant\n"
            + function("vert", "%s = OpLoad %simg %Source") + function("main", "")
        << "main";
    // The entry point's id belongs to an OpUndef and not to a function, so there is nothing to
    // walk. It is left out without an error, and main is still reported.
    QTest::newRow("a fragment entry point without a body is passed over")
        << QLatin1String(kCapabilities)
            + "OpEntryPoint Fragment %missing \"missing\"\nOpEntryPoint Fragment %main \"main\"\n" + kSharedTypes
            + "%missing = OpUndef %void\n" + function("main", "")
        << "main";
    // The storage class decides, not the layout: the same structure outside PushConstant gives no
    // block, no members and no reads, just a resource at set 0, binding 1.
    QTest::newRow("the renderer's block in the Uniform storage class is a uniform buffer")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\n" + testsupport::kRendererBlockDecorations
            + "OpDecorate %pc DescriptorSet 0\nOpDecorate %pc Binding 1\n" + kSharedTypes
            + "%int_15 = OpConstant %int 15\n%arr = OpTypeArray %float %int_15\n"
              "%Block = OpTypeStruct %arr %uint %int %uint\n%uBlock = OpTypePointer Uniform %Block\n"
              "%uFloat = OpTypePointer Uniform %float\n%pc = OpVariable %uBlock Uniform\n"
            + function("main", "%p = OpAccessChain %uFloat %pc %int_0 %int_1\n%v = OpLoad %float %p\n"
                               "%w = OpFAdd %float %v %v")
        << "main resources=[pc:0/1:uniform-buffer]";
    // The old form, a BufferBlock structure in the Uniform class, and the StorageBuffer class both
    // count as storage buffers. The many row sees through a runtime array of arrays to the image.
    // The body uses ssbo before old and smp before tex, while the result follows the declarations.
    // %unused is declared but not touched, so it stays out.
    QTest::newRow("buffers of every storage class, images and samplers apart, in declaration order")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\n"
            + "OpName %old \"old\"\nOpName %ssbo \"ssbo\"\nOpName %tex \"tex\"\nOpName %smp \"smp\"\n"
              "OpName %texels \"texels\"\nOpName %store \"store\"\nOpName %attachment \"attachment\"\n"
              "OpName %many \"many\"\nOpName %as \"as\"\n"
              "OpDecorate %Buffer BufferBlock\nOpDecorate %tex DescriptorSet 0\nOpDecorate %tex Binding 5\n"
              "OpDecorate %smp DescriptorSet 0\nOpDecorate %smp Binding 6\n"
            + kSharedTypes
            + "%Buffer = OpTypeStruct %float\n%uBuffer = OpTypePointer Uniform %Buffer\n"
              "%sBuffer = OpTypePointer StorageBuffer %Buffer\n%pImg = OpTypePointer UniformConstant %img\n"
              "%sampler = OpTypeSampler\n%pSampler = OpTypePointer UniformConstant %sampler\n"
              "%texelImg = OpTypeImage %float Buffer 0 0 0 1 Unknown\n"
              "%pTexels = OpTypePointer UniformConstant %texelImg\n"
              "%storeImg = OpTypeImage %float 2D 0 0 0 2 Rgba8\n%pStore = OpTypePointer UniformConstant %storeImg\n"
              "%subpass = OpTypeImage %float SubpassData 0 0 0 2 Unknown\n"
              "%pSubpass = OpTypePointer UniformConstant %subpass\n"
              "%int_4 = OpConstant %int 4\n%imgs = OpTypeArray %img %int_4\n%rimgs = OpTypeRuntimeArray %imgs\n"
              "%pImgs = OpTypePointer UniformConstant %rimgs\n%accel = OpTypeAccelerationStructureKHR\n"
              "%pAccel = OpTypePointer UniformConstant %accel\n"
              "%old = OpVariable %uBuffer Uniform\n%ssbo = OpVariable %sBuffer StorageBuffer\n"
              "%tex = OpVariable %pImg UniformConstant\n%smp = OpVariable %pSampler UniformConstant\n"
              "%texels = OpVariable %pTexels UniformConstant\n%store = OpVariable %pStore UniformConstant\n"
              "%attachment = OpVariable %pSubpass UniformConstant\n%many = OpVariable %pImgs UniformConstant\n"
              "%as = OpVariable %pAccel UniformConstant\n%unused = OpVariable %pImg UniformConstant\n"
            + function("main", "%a = OpCopyObject %sBuffer %ssbo\n%b = OpCopyObject %uBuffer %old\n"
                               "%c = OpLoad %sampler %smp\n%d = OpLoad %img %tex\n%e = OpLoad %texelImg %texels\n"
                               "%f = OpLoad %storeImg %store\n%g = OpLoad %subpass %attachment\n"
                               "%h = OpCopyObject %pImgs %many\n%i = OpLoad %accel %as")
        << "main resources=[old:-1/-1:storage-buffer ssbo:-1/-1:storage-buffer tex:0/5:image smp:0/6:sampler "
           "texels:-1/-1:texel-buffer store:-1/-1:storage-image attachment:-1/-1:input-attachment "
           "many:-1/-1:image as:-1/-1:other]";
    // A group hands its decorations to the targets listed with it. For members the targets are
    // pairs of structure and index, so %at64 applies to member 2 of %Block and to member 0 of
    // %Other. The outcome has to equal that of direct decorations.
    QTest::newRow("bindings, offsets and strides given through decoration groups")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\nOpName %Source \"Source\"\n"
            + "OpName %pc \"pc\"\nOpMemberName %Block 0 \"params\"\nOpMemberName %Block 1 \"frameCount\"\n"
              "OpMemberName %Block 2 \"frameDirection\"\nOpMemberName %Block 3 \"hdrOutputActive\"\n"
              "OpDecorate %Block Block\nOpMemberDecorate %Block 0 Offset 0\n"
              "OpDecorate %set0 DescriptorSet 0\nOpDecorate %set0 Binding 2\n%set0 = OpDecorationGroup\n"
              "OpDecorate %at60 Offset 60\n%at60 = OpDecorationGroup\nOpDecorate %at64 Offset 64\n"
              "%at64 = OpDecorationGroup\nOpDecorate %at68 Offset 68\n%at68 = OpDecorationGroup\n"
              "OpDecorate %stride4 ArrayStride 4\n%stride4 = OpDecorationGroup\n"
              "OpGroupDecorate %set0 %Source\nOpGroupDecorate %stride4 %arr\n"
              "OpGroupMemberDecorate %at60 %Block 1\nOpGroupMemberDecorate %at64 %Block 2 %Other 0\n"
              "OpGroupMemberDecorate %at68 %Block 3\n"
            + kSharedTypes + kBlockTypes
            + "%Other = OpTypeStruct %float\n%Source = OpVariable %pSimg UniformConstant\n"
            + function("main", "%s = OpLoad %simg %Source\n%p = OpAccessChain %pUint %pc %int_1\n"
                               "%u = OpLoad %uint %p\n%x = OpIAdd %uint %u %u")
        << "main" + blocked + " reads=[frameCount] resources=[Source:0/2]";
    // Shared by the next two rows, which define %length in different ways. The block has the
    // parameter array as its single member.
    const char *lengthDecorations = "OpEntryPoint Fragment %main \"main\"\nOpName %pc \"pc\"\n"
                                    "OpMemberName %Block 0 \"params\"\nOpDecorate %Block Block\n"
                                    "OpMemberDecorate %Block 0 Offset 0\nOpDecorate %arr ArrayStride 4\n"
                                    "OpDecorate %length SpecId 0\n";
    // Has to follow the definition of %length, because a type may refer only to constants declared
    // before it.
    const char *lengthBlock = "%arr = OpTypeArray %float %length\n%Block = OpTypeStruct %arr\n"
                              "%pBlock = OpTypePointer PushConstant %Block\n%pc = OpVariable %pBlock PushConstant\n";
    // Loads the block whole and narrows it in two extractions with a copy between them. What is
    // left is element 0 of the array, provided the walk knows the array's length.
    const char *readAll = "%b = OpLoad %Block %pc\n%e = OpCompositeExtract %arr %b 0\n"
                          "%x = OpCopyObject %arr %e\n%y = OpCompositeExtract %float %x 0\n"
                          "%z = OpFAdd %float %y %y";
    // The default value 12 stands in for the length, since the module itself says nothing of a
    // value set later.
    QTest::newRow("an array length from a specialization constant is its default")
        << QLatin1String(kCapabilities) + lengthDecorations + kSharedTypes
            + "%length = OpSpecConstant %int 12\n" + lengthBlock + function("main", readAll)
        << "main blocks=1 members=[params@0:float[12]/4] reads=[params[0]]";
    // The length would come to 13, but it is the result of an operation, which the walk does not
    // evaluate. The member is reported as computed and the read without an element.
    QTest::newRow("an array length computed from a specialization constant")
        << QLatin1String(kCapabilities) + lengthDecorations + kSharedTypes
            + "%base = OpSpecConstant %int 12\n%length = OpSpecConstantOp %int IAdd %base %int_1\n" + lengthBlock
            + function("main", readAll)
        << "main blocks=1 members=[params@0:float[computed]] reads=[params]";
    // Both decorations name member 1. If any member decoration were taken for the offset,
    // frameCount would be reported at 7 and not at 60.
    QTest::newRow("a member's decorations other than Offset leave its offset")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\n"
            + testsupport::kRendererBlockDecorations + "OpMemberDecorate %Block 1 Location 7\n" + kSharedTypes
            + kBlockTypes
            + function("main", "%p = OpAccessChain %pUint %pc %int_1\n%u = OpLoad %uint %p\n%x = OpIAdd %uint %u %u")
        << "main" + blocked + " reads=[frameCount]";
    // No element has the index -1, so the constant is handled like an index computed at run time:
    // the whole range, with the question mark.
    QTest::newRow("a negative constant index reaches any element")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\n"
            + testsupport::kRendererBlockDecorations + kSharedTypes + kBlockTypes
            + "%int_m1 = OpConstant %int -1\n"
            + function("main", "%p = OpAccessChain %pFloat %pc %int_0 %int_m1\n%v = OpLoad %float %p\n"
                               "%w = OpFAdd %float %v %v")
        << "main" + blocked + " reads=[params[0..14]?]";
    // Both variables have the type %Block, and frameCount is read through each, pc2 first. The
    // facts count two blocks but list the members and the read once. The text is copied before the
    // replacement because replace() changes the string it is called on.
    QTest::newRow("two push-constant blocks: the first one's members")
        << QLatin1String(kCapabilities) + "OpEntryPoint Fragment %main \"main\"\n" + testsupport::kRendererBlockDecorations
            + kSharedTypes + kBlockTypes + "%pc2 = OpVariable %pBlock PushConstant\n"
            + function("main", "%p = OpAccessChain %pUint %pc2 %int_1\n%u = OpLoad %uint %p\n"
                               "%x = OpIAdd %uint %u %u\n%q = OpAccessChain %pUint %pc %int_1\n%v = OpLoad %uint %q\n"
                               "%y = OpIAdd %uint %v %v")
        << "main" + QString(blocked).replace(QLatin1String("blocks=1"), QLatin1String("blocks=2")) + " reads=[frameCount]";
}

// Compares all facts as one string, so anything additional in an entry point fails the row as
// surely as something missing.
void TestSpirvWalk::entryPointsAndResources()
{
    QFETCH(QString, text);
    QFETCH(QString, facts);

    const QByteArray bytes = assembledSpirv(text);
    QVERIFY(!bytes.isEmpty());
    SpirvModule module;
    QString error;
    QVERIFY2(readSpirvModule(bytes, module, &error), qPrintable(error));
    QList<FragmentProgramFacts> entryPoints;
    QVERIFY2(walkFragmentProgram(module, entryPoints, &error), qPrintable(error));
    QCOMPARE(entryPointsText(entryPoints), facts);
}

void TestSpirvWalk::walkRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    QTest::newRow("a vertex entry point only")
        << "OpCapability Shader\nOpMemoryModel Logical GLSL450\nOpEntryPoint Vertex %main \"main\"\n"
           "%void = OpTypeVoid\n%fn = OpTypeFunction %void\n%main = OpFunction %void None %fn\n%l = OpLabel\n"
           "OpReturn\nOpFunctionEnd\n"
        << "has no fragment entry point";
    // A module without any entry point needs the Linkage capability to be valid SPIR-V.
    QTest::newRow("no entry point") << "OpCapability Shader\nOpCapability Linkage\nOpMemoryModel Logical GLSL450\n"
                                    << "has no fragment entry point";
}

// The reader has to accept these modules, as nothing is wrong with their form. The refusal must
// come from the walk, with its reason set and the list left empty.
void TestSpirvWalk::walkRefuses()
{
    QFETCH(QString, text);
    QFETCH(QString, error);

    SpirvModule module;
    QString reason;
    QVERIFY2(readSpirvModule(assembledSpirv(text), module, &reason), qPrintable(reason));
    QList<FragmentProgramFacts> entryPoints;
    QVERIFY(!walkFragmentProgram(module, entryPoints, &reason));
    QCOMPARE(reason, error);
    QVERIFY(entryPoints.isEmpty());
}

// A module made otherwise than by readSpirvModule, whose parser refuses an
// instruction without the operands its opcode takes: the walk refuses it too,
// rather than read a word it does not hold.
void TestSpirvWalk::operandPastTheEnd()
{
    SpirvModule module;
    QString reason;
    QVERIFY2(readSpirvModule(assembledSpirv(program(false, QStringLiteral("%s = OpLoad %simg %Source"))), module,
                             &reason),
             qPrintable(reason));
    QList<FragmentProgramFacts> entryPoints;
    // The walk first succeeds on the intact module. This shows that the later refusal comes from
    // the one change, and it fills entryPoints so that the final check can tell whether a refusal
    // empties the list.
    QVERIFY2(walkFragmentProgram(module, entryPoints, &reason), qPrintable(reason));
    QCOMPARE(resourcesText(entryPoints.first()), QStringLiteral("Source:0/0"));

    // The first Binding decoration loses its binding number.
    SpirvInstruction *binding = nullptr;
    // Opcode 71 is OpDecorate, and decoration 33 in its word 2 is Binding, whose number would be
    // word 3. The pointer leads into the module's own list, so the change below reaches the walk;
    // the list must not grow in the meantime.
    for (SpirvInstruction &instruction : module.instructions) {
        if (!binding && instruction.opcode == 71 && module.wordsOf(instruction)[2] == 33)
            binding = &instruction;
    }
    QVERIFY(binding);
    // With a count of 3 the instruction owns its words 0 to 2. The number is still stored behind
    // them, but the walk has to go by the count and refuse instead of reading it.
    binding->wordCount = 3;
    QVERIFY(!walkFragmentProgram(module, entryPoints, &reason));
    QCOMPARE(reason, QStringLiteral("is no valid SPIR-V module: the instruction at word %1 has 3 word(s), too few "
                                    "for an operand at its word 3")
                         .arg(binding->firstWord));
    QVERIFY(entryPoints.isEmpty());
}

// The reader's reasons come without the opening "is no valid SPIR-V module: " that the walk's
// refusal above has. Apart from the rows that are to be read, each row breaks one rule and keeps
// to those checked before it.
void TestSpirvWalk::readModule_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: the module is read

    const QByteArray valid = assembledSpirv(program(false, QString()));
    QTest::newRow("an assembled module") << valid << "";
    // The text names the language as Unknown, and the number 11 is written into the assembled
    // words afterwards. The reader must not refuse the module for it.
    QTest::newRow("the Slang compiler's source language 11") << withSourceLanguage(
        assembledSpirv(QStringLiteral("OpSource Unknown 0\n") + program(false, QString())), 11) << "";
    // The magic number is reversed like the other words, so the reader can tell the byte order
    // from it and has to turn each word back.
    QTest::newRow("big-endian words") << byteSwapped(valid) << "";
    for (int minor = 0; minor <= 6; ++minor) {
        QByteArray version = valid;
        // The shift binds before the bitwise or, so minor 6 gives 0x00010600. The array is a copy
        // for each round, which keeps valid as it was assembled.
        setWord(version, 1, 0x00010000u | quint32(minor) << 8);
        QTest::addRow("SPIR-V 1.%d", minor) << version << "";
    }
    QTest::newRow("SPIR-V 1.7") << moduleWords(0x00010700u, {})
                                << "its version word 0x00010700 (1.7) is none of SPIR-V 1.0 to 1.6";
    QTest::newRow("SPIR-V 2.0") << moduleWords(0x00020000u, {})
                                << "its version word 0x00020000 (2.0) is none of SPIR-V 1.0 to 1.6";
    // Major 1 and minor 0 would be accepted, but the lowest byte has to be 0 as well. The message
    // prints the whole word because "1.0" alone would not show the reason.
    QTest::newRow("a version with its low byte set")
        << moduleWords(0x00010001u, {}) << "its version word 0x00010001 (1.0) is none of SPIR-V 1.0 to 1.6";
    QTest::newRow("no whole number of words") << QByteArray(7, '\x03') << "its 7 bytes are no whole number of 4-byte words";
    // Zero bytes are a whole number of words, so this input passes the first check and is caught
    // by the one for the header.
    QTest::newRow("empty") << QByteArray() << "it ends within the 5-word header";
    // 16 bytes make four whole words, one short of the header.
    QTest::newRow("a header cut short") << moduleWords(0x00010000u, {}).first(16) << "it ends within the 5-word header";
    QByteArray magic = valid;
    setWord(magic, 0, 0xdeadbeefu);
    QTest::newRow("another magic number") << magic << "its magic number is 0xdeadbeef, not 0x07230203";
    QTest::newRow("a word count of 0") << moduleWords(0x00010000u, {0x00000000u})
                                       << "the instruction at word 5 has a word count of 0";
    // 0x00050011 announces 5 words, while the module ends after 2 of them.
    QTest::newRow("an instruction past the end")
        << moduleWords(0x00010000u, {0x00050011u, 1u}) << "the instruction at word 5 runs past the end: 5 words, 2 left";
    // The module ends with OpFunctionEnd, a single word, so putting a zero word in its place
    // leaves a last instruction with a word count of 0. Its position is the number of words less
    // one.
    QTest::newRow("the last instruction cut short") << valid.first(valid.size() - 4).append(QByteArray(4, '\0'))
                                                    << "the instruction at word " + QString::number(valid.size() / 4 - 1)
            + " has a word count of 0";
    QByteArray bound = moduleWords(0x00010000u, {});
    // 0x400000 is 4194304, the first value above the limit of 4194303.
    setWord(bound, 3, 0x400000u);
    QTest::newRow("an id bound beyond SPIR-V's limit") << bound << "its id bound 4194304 exceeds SPIR-V's limit of 4194303";
    // 0x00020013 is a two-word OpTypeVoid whose result id is 8. The header from moduleWords() has
    // the bound 8, so 7 is the highest id allowed.
    QTest::newRow("a result id past the bound")
        << moduleWords(0x00010000u, {0x00020013u, 8u}) << "its result id 8 is not below its id bound 8";
    QTest::newRow("an opcode the parser does not know")
        << moduleWords(0x00010000u, {0x0001ffffu}) << "the parser refuses it: Invalid opcode: 65535";
}

void TestSpirvWalk::readModule()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    SpirvModule module;
    QString reason;
    const bool read = readSpirvModule(bytes, module, &reason);
    // Compared first, so that a mismatch prints the reason. For the rows with an empty error this
    // also demands that a successful read leaves the reason empty.
    QCOMPARE(reason, error);
    QCOMPARE(read, error.isEmpty());
    // An accepted module has to hold instructions too; a reader that returned true without filling
    // it would pass the checks above.
    if (read)
        QVERIFY(!module.instructions.empty());
}

QTEST_GUILESS_MAIN(TestSpirvWalk)
#include "tst_spirvwalk.moc"
