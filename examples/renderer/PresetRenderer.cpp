/*
 * Draws one preset, a chain of full-image shader passes, over kFrames frames of a test card with
 * Vulkan, and hands back the last frame's final image as half floats. renderPreset runs the steps
 * in a fixed order: plan sizes and formats, create images, fill the buffers, build pipelines and
 * descriptor sets, record the commands, then submit and read back. The steps share a PresetWork
 * whose passes have the same indices as the preset's, so each step can rely on what the ones
 * before it stored there. A pass that reads its own previous frame has two images, and the frame's
 * parity picks which one is written and which descriptor set is bound. A failing step returns
 * false with a message, and the handles made so far go with the PresetWork.
 */
#include "PresetRenderer.h"

#include "Programs.h"
#include "TestCard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The push-constant block every component declares.
struct PushConstants {
    // The order and types of these members are the layout the shaders read, so a member cannot be
    // moved or inserted here alone.
    float params[kParamFloats];
    uint32_t frameCount;
    int32_t frameDirection;
    uint32_t hdrOutputActive;
};
// 15 floats take 60 bytes and the three words 12, which makes 72 with no padding, as each member
// is four bytes wide. That is within the 128 bytes of push constants any Vulkan device offers.
static_assert(sizeof(PushConstants) == 72, "the components' block is 15 floats and three 32-bit words");

constexpr int32_t kForward = 1;
constexpr uint32_t kSdrOutput = 0;
constexpr int kParities = 2; // a feedback target's two images, used in turn
constexpr VkFormat kCardFormat = VK_FORMAT_R8G8B8A8_UNORM;
constexpr VkFormat kFinalFormat = VK_FORMAT_R16G16B16A16_SFLOAT;
// Five minutes in nanoseconds. It bounds the single wait for all frames together, not for one
// frame.
constexpr uint64_t kSubmitTimeoutNs = 300'000'000'000ull;
// Four bytes per pixel, matching kCardFormat. The first factor is widened so that the product is
// computed in 64 bits.
constexpr VkDeviceSize kCardBytes = VkDeviceSize(kCardWidth) * kCardHeight * 4;

// Maps a preset's format code to the Vulkan format. An unknown code returns false and leaves
// *format as it was, so the caller words the message.
bool formatOf(int code, VkFormat *format)
{
    switch (code) {
    case 0: *format = VK_FORMAT_B10G11R11_UFLOAT_PACK32; return true;
    case 1: *format = VK_FORMAT_R16G16B16A16_SFLOAT; return true;
    case 2: *format = VK_FORMAT_R8G8B8A8_UNORM; return true;
    case 3: *format = VK_FORMAT_R32G32B32A32_SFLOAT; return true;
    default: return false;
    }
}

// Maps a wrap-mode code in the same way as formatOf; only code 0 makes the sampler's border colour
// matter.
bool addressModeOf(int code, VkSamplerAddressMode *mode)
{
    switch (code) {
    case 0: *mode = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER; return true;
    case 1: *mode = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE; return true;
    case 2: *mode = VK_SAMPLER_ADDRESS_MODE_REPEAT; return true;
    default: return false;
    }
}

// One image a pass draws into or a reader samples.
struct Target {
    // Members are destroyed last to first, so the framebuffer goes before the views, the views
    // before the image and the image before the memory bound to it. Keep this order when adding a
    // member.
    Memory memory;
    Image image;
    ImageView sampledView;    // every mip level
    // A framebuffer attachment must show exactly one mip level, so a mipmapped image needs this
    // view beside sampledView. It stays empty, as does the framebuffer, for images that are only
    // cleared or copied into.
    ImageView attachmentView; // level 0
    Framebuffer framebuffer;
    VkExtent2D extent{};
    uint32_t mipLevels = 1;
};

// What is built for the preset pass of the same index. planPasses fills in format and extent, and
// later steps add the images, sampler and pipeline.
struct PassWork {
    VkFormat format = VK_FORMAT_UNDEFINED;
    VkExtent2D extent{};
    // One image, or kParities of them for a feedback target.
    std::vector<Target> targets; // none when the pass reads as a shared constant black
    // It stays -1 when the pass has images of its own. An index is kept rather than a pointer
    // because blacks can still grow and move its elements.
    int sharedBlack = -1;        // its index in PresetWork::blacks
    Sampler sampler;             // how its readers sample its output
    // A plain copy of a handle this struct does not own; it stays null for a constant-black pass,
    // which is never drawn.
    VkRenderPass renderPass = VK_NULL_HANDLE; // PresetWork::renderPasses holds it
    DescriptorSetLayout setLayout;
    PipelineLayout layout;
    Pipeline pipeline;
    // One set for even frames and one for odd ones. They belong to the descriptor pool and are not
    // freed singly.
    VkDescriptorSet sets[kParities]{};
};

// A 1x1 image of black with one alpha value, used by all the passes that share a constant black of
// that alpha.
struct SharedBlack {
    float alpha = 1.0f;
    Target target;
};

// Everything one preset's drawing holds; members go in reverse order, the
// objects that use others first.
struct PresetWork {
    VulkanHandles vulkan;
    VkPhysicalDeviceProperties properties{};
    VkPhysicalDeviceMemoryProperties memory{};
    // Borrowed from the caller of renderPreset and read by nearly all the steps, so it must
    // outlive this struct.
    const RenderPreset *preset = nullptr;
    QString spirvDir;
    // At most one render pass per format, found by a linear search in renderPassFor. It is
    // declared ahead of passes so that the framebuffers and pipelines made from these are
    // destroyed first.
    std::vector<std::pair<VkFormat, RenderPassObject>> renderPasses;
    CommandPool commandPool;
    DescriptorPool descriptorPool;
    ShaderModule vertexProgram;
    Memory stagingMemory;
    Buffer staging; // the test card of every frame, one after the other
    Memory readbackMemory;
    Buffer readback;
    Target source;
    Sampler sourceSampler;
    std::vector<SharedBlack> blacks;
    std::vector<PassWork> passes;
    // Allocated from commandPool and freed along with it, which is why it has no owning wrapper.
    VkCommandBuffer commands = VK_NULL_HANDLE;
};

VkDevice deviceOf(const PresetWork &work)
{
    return work.vulkan.device;
}

QString passLabel(const PresetWork &work, size_t index)
{
    return QStringLiteral("pass %1 ('%2')").arg(index).arg(work.preset->passes[index].name);
}

bool check(VkResult result, const char *call, QString *error)
{
    // Anything but VK_SUCCESS counts as a failure, including positive codes such as VK_TIMEOUT.
    // The error text is written only on failure, so it must point to a string.
    if (result == VK_SUCCESS)
        return true;
    *error = QStringLiteral("%1 failed (VkResult %2)").arg(QLatin1String(call)).arg(result);
    return false;
}

// A pass whose output changes from frame to frame uses its two images in turn.
bool alternates(const PresetPass &pass)
{
    // A pass cached by its parameters is drawn once, so it has nothing to take turns with even
    // when it is a feedback target.
    return pass.feedbackTarget && !pass.cacheByParameters;
}

// The index in PassWork::targets that the pass writes in this frame. For an alternating pass frame
// 4 gives 0 and frame 5 gives 1; for any other pass the answer is 0. Passing a parity instead of a
// frame number gives the same result, which boundInput makes use of.
int parityOf(const PresetPass &pass, int frame)
{
    return alternates(pass) ? frame % kParities : 0;
}

// A constant black is filled by a clear and never drawn. A pass cached by its parameters is drawn
// in frame 0 alone, and later frames go on reading that image.
bool drawnIn(const PresetPass &pass, int frame)
{
    return !pass.constantBlack && (!pass.cacheByParameters || frame == 0);
}

uint32_t scaled(float scale, uint32_t reference)
{
    // Rounds to the nearest integer, halves away from zero, and never goes below 1, since an image
    // cannot have a zero dimension. A scale of 0.5 on 5 gives 2.5 and so 3; a scale of 0.001 on
    // 240 gives 0.24, which rounds to 0 and is raised to 1.
    return static_cast<uint32_t>(std::max(1L, std::lround(scale * static_cast<float>(reference))));
}

// ---------------------------------------------------------------------------
// Sizes and formats of a preset's passes.
// ---------------------------------------------------------------------------

VkExtent2D referenceExtent(const PresetWork &work, size_t index)
{
    // Finds the size that a pass's scale factors apply to. It reads extents already stored in
    // work.passes, so planPasses must go through the passes in ascending order and a named scale
    // input must be an earlier pass.
    const PresetPass &pass = work.preset->passes[index];
    if (pass.scaleInputPassIndex >= 0)
        return work.passes[static_cast<size_t>(pass.scaleInputPassIndex)].extent;
    // With no pass before it, the first one scales from the test card.
    if (index == 0)
        return {uint32_t(kCardWidth), uint32_t(kCardHeight)};
    return work.passes[index - 1].extent;
}

VkExtent2D passExtent(const PresetWork &work, size_t index)
{
    // A scale of 2 under the Source rule turns a 320x240 reference into 640x480. Under the
    // Viewport rule the same scale applies to the fixed viewport size, and the reference plays no
    // part.
    const PresetPass &pass = work.preset->passes[index];
    const VkExtent2D reference = referenceExtent(work, index);
    switch (pass.scaleRule) {
    case ScaleRule::Source: return {scaled(pass.scaleX, reference.width), scaled(pass.scaleY, reference.height)};
    case ScaleRule::Viewport: return {scaled(pass.scaleX, kViewportWidth), scaled(pass.scaleY, kViewportHeight)};
    // Leaves the switch for the return below, where each dimension is decided by itself: an
    // absolute size of 0x480 against a 320x240 reference gives 320x480.
    case ScaleRule::Absolute: break;
    }
    // A zero dimension of an absolute size keeps the reference's.
    return {pass.absoluteWidth > 0 ? uint32_t(pass.absoluteWidth) : reference.width,
            pass.absoluteHeight > 0 ? uint32_t(pass.absoluteHeight) : reference.height};
}

bool supports(const PresetWork &work, VkFormat format, VkFormatFeatureFlags features)
{
    // True only if all the requested feature bits are present. The optimal-tiling features are the
    // ones that count, because createTarget makes its images with that tiling.
    VkFormatProperties properties{};
    vkGetPhysicalDeviceFormatProperties(work.vulkan.physicalDevice, format, &properties);
    return (properties.optimalTilingFeatures & features) == features;
}

// The first step: it settles each pass's format and size and checks them against the device before
// any image is made. The preset must have at least one pass, since the last one is examined at the
// end.
bool planPasses(PresetWork *work, QString *error)
{
    const std::vector<PresetPass> &passes = work->preset->passes;
    // Sized once here, so that pointers to elements taken by later steps are not upset by growth.
    work->passes.resize(passes.size());
    const uint32_t largest = work->properties.limits.maxImageDimension2D;
    for (size_t i = 0; i < passes.size(); ++i) {
        PassWork &pass = work->passes[i];
        if (!formatOf(passes[i].format, &pass.format)) {
            *error = QStringLiteral("%1: format code %2 is none of 0 to 3").arg(passLabel(*work, i)).arg(passes[i].format);
            return false;
        }
        // Stored before the next round of the loop, because following passes may scale from it.
        pass.extent = passExtent(*work, i);
        if (pass.extent.width > largest || pass.extent.height > largest) {
            *error = QStringLiteral("%1: its size %2x%3 exceeds the device's largest image, %4")
                         .arg(passLabel(*work, i)).arg(pass.extent.width).arg(pass.extent.height).arg(largest);
            return false;
        }
        // Transfer-destination support is asked for as well because constant blacks and the
        // previous-frame image of a feedback target are filled by clears.
        VkFormatFeatureFlags features = VK_FORMAT_FEATURE_COLOR_ATTACHMENT_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT
            | VK_FORMAT_FEATURE_TRANSFER_DST_BIT;
        // A mipmapped pass needs linear filtering even when its own filter is nearest:
        // recordMipmaps blits with a linear filter.
        if (passes[i].linearFilter || passes[i].mipmap)
            features |= VK_FORMAT_FEATURE_SAMPLED_IMAGE_FILTER_LINEAR_BIT;
        // Each mip level is first the destination of a blit and then the source of the next.
        if (passes[i].mipmap)
            features |= VK_FORMAT_FEATURE_BLIT_SRC_BIT | VK_FORMAT_FEATURE_BLIT_DST_BIT;
        if (!supports(*work, pass.format, features)) {
            *error = QStringLiteral("%1: the device cannot draw, sample%2 its format code %3")
                         .arg(passLabel(*work, i), passes[i].mipmap ? QStringLiteral(", filter and blit")
                                                    : passes[i].linearFilter ? QStringLiteral(" and filter")
                                                                             : QString())
                         .arg(passes[i].format);
            return false;
        }
    }
    const PresetPass &last = passes.back();
    // The read-back relies on this format: the buffer is sized at 8 bytes per pixel and its bytes
    // are copied straight into 16-bit halfs.
    if (last.format != 1) {
        *error = QStringLiteral("%1: the final image's format code is %2, not 1 (RGBA16F)")
                     .arg(passLabel(*work, passes.size() - 1)).arg(last.format);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Images of a preset.
// ---------------------------------------------------------------------------

bool allocate(const PresetWork &work, const VkMemoryRequirements &requirements, VkMemoryPropertyFlags wanted,
              Memory *memory, QString *error)
{
    // Picks the first memory type that the resource allows and that has all the wanted properties.
    // Bit i of memoryTypeBits stands for type i, so a mask of binary 1010 admits types 1 and 3. If
    // allocating from the chosen type fails, that is the final answer; later types are not tried.
    const VkPhysicalDeviceMemoryProperties &types = work.memory;
    for (uint32_t i = 0; i < types.memoryTypeCount; ++i) {
        if (!(requirements.memoryTypeBits & (1u << i)) || (types.memoryTypes[i].propertyFlags & wanted) != wanted)
            continue;
        VkMemoryAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
        info.allocationSize = requirements.size;
        info.memoryTypeIndex = i;
        VkDeviceMemory handle = VK_NULL_HANDLE;
        if (!check(vkAllocateMemory(deviceOf(work), &info, nullptr, &handle), "vkAllocateMemory", error))
            return false;
        *memory = Memory(deviceOf(work), handle);
        return true;
    }
    *error = QStringLiteral("no memory type serves a resource of %1 bytes").arg(requirements.size);
    return false;
}

// Declared ahead because createTarget needs it for the framebuffer, while its definition sits with
// the pipelines.
bool renderPassFor(PresetWork *work, VkFormat format, VkRenderPass *renderPass, QString *error);

// Creates the image, binds memory to it and makes its views, in that order, as a view needs an
// image with its memory bound. Pass drawn as false for images that are only cleared or copied
// into; they get no attachment view and no framebuffer. Each handle is given to target as soon as
// it exists, so an early return leaves a partly built target that still cleans up after itself.
bool createTarget(PresetWork *work, VkFormat format, VkExtent2D extent, uint32_t mipLevels, bool drawn,
                  Target *target, QString *error)
{
    const VkDevice device = deviceOf(*work);
    VkImageCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
    info.imageType = VK_IMAGE_TYPE_2D;
    info.format = format;
    info.extent = {extent.width, extent.height, 1};
    info.mipLevels = mipLevels;
    info.arrayLayers = 1;
    info.samples = VK_SAMPLE_COUNT_1_BIT;
    info.tiling = VK_IMAGE_TILING_OPTIMAL;
    // Transfer destination serves clears, the card upload and mip blits; transfer source serves
    // mip blits and the read-back. The attachment bit is left out for images no pass draws, whose
    // format may not have been checked for it.
    info.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT
        | (drawn ? VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT : 0);
    info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    VkImage image = VK_NULL_HANDLE;
    if (!check(vkCreateImage(device, &info, nullptr, &image), "vkCreateImage", error))
        return false;
    target->image = Image(device, image);
    target->extent = extent;
    target->mipLevels = mipLevels;

    VkMemoryRequirements requirements{};
    vkGetImageMemoryRequirements(device, image, &requirements);
    // The allocation comes first and the bind runs only if it succeeded, since the bind uses the
    // memory stored by it.
    if (!allocate(*work, requirements, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, &target->memory, error)
        || !check(vkBindImageMemory(device, image, target->memory.get(), 0), "vkBindImageMemory", error))
        return false;

    VkImageViewCreateInfo view{};

    view.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view.image = image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = format;
    view.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, mipLevels, 0, 1};
    VkImageView handle = VK_NULL_HANDLE;
    if (!check(vkCreateImageView(device, &view, nullptr, &handle), "vkCreateImageView", error))
        return false;
    target->sampledView = ImageView(device, handle);
    if (!drawn)
        return true;

    // The same description serves again, narrowed to level 0, which is the level a pass draws.
    view.subresourceRange.levelCount = 1;
    if (!check(vkCreateImageView(device, &view, nullptr, &handle), "vkCreateImageView", error))
        return false;
    target->attachmentView = ImageView(device, handle);
    // The framebuffer is made against the shared render pass of this format. createPipeline later
    // asks for the same format and gets the same object, so framebuffer, pipeline and recorded
    // pass agree.
    VkRenderPass renderPass = VK_NULL_HANDLE;
    if (!renderPassFor(work, format, &renderPass, error))
        return false;
    VkImageView attachment = target->attachmentView.get();
    VkFramebufferCreateInfo framebuffer{};
    framebuffer.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    framebuffer.renderPass = renderPass;
    framebuffer.attachmentCount = 1;
    framebuffer.pAttachments = &attachment;
    framebuffer.width = extent.width;
    framebuffer.height = extent.height;
    framebuffer.layers = 1;
    VkFramebuffer framebufferHandle = VK_NULL_HANDLE;
    if (!check(vkCreateFramebuffer(device, &framebuffer, nullptr, &framebufferHandle), "vkCreateFramebuffer", error))
        return false;
    target->framebuffer = Framebuffer(device, framebufferHandle);
    return true;
}

// Makes a buffer the CPU can map. The memory is asked to be host-coherent, so the mapping code
// needs no explicit flush or invalidate calls.
bool createBuffer(PresetWork *work, VkDeviceSize size, VkBufferUsageFlags usage, Buffer *buffer, Memory *memory,
                  QString *error)
{
    const VkDevice device = deviceOf(*work);
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = size;
    info.usage = usage;
    VkBuffer handle = VK_NULL_HANDLE;
    if (!check(vkCreateBuffer(device, &info, nullptr, &handle), "vkCreateBuffer", error))
        return false;
    *buffer = Buffer(device, handle);
    VkMemoryRequirements requirements{};
    vkGetBufferMemoryRequirements(device, handle, &requirements);
    return allocate(*work, requirements, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                    memory, error)
        && check(vkBindBufferMemory(device, handle, memory->get(), 0), "vkBindBufferMemory", error);
}

// Counts the levels down to 1x1 by halving the longer side. For 320x240 the sizes are 320, 160,
// 80, 40, 20, 10, 5, 2 and 1, which makes 9 levels; a 1x1 image has one.
uint32_t mipLevelsFor(VkExtent2D extent)
{
    uint32_t levels = 1;
    for (uint32_t size = std::max(extent.width, extent.height); size > 1; size /= 2)
        ++levels;
    return levels;
}

// The index of the shared black of this alpha, made on first use.
bool sharedBlack(PresetWork *work, float alpha, int *index, QString *error)
{
    // Alphas are compared exactly, so two passes share an image only when their values are equal.
    for (size_t i = 0; i < work->blacks.size(); ++i) {
        if (work->blacks[i].alpha == alpha) {
            *index = static_cast<int>(i);
            return true;
        }
    }
    // The image has no contents yet; recordClears fills it with black and this alpha before the
    // first frame. It joins the list only once it is complete, so a failure leaves no half-made
    // entry behind.
    SharedBlack black;
    black.alpha = alpha;
    if (!createTarget(work, kFinalFormat, {1, 1}, 1, false, &black.target, error))
        return false;
    *index = static_cast<int>(work->blacks.size());
    work->blacks.push_back(std::move(black));
    return true;
}

bool createPassImages(PresetWork *work, QString *error)
{
    const std::vector<PresetPass> &passes = work->preset->passes;
    for (size_t i = 0; i < passes.size(); ++i) {
        const PresetPass &pass = passes[i];
        PassWork &own = work->passes[i];
        // Such a pass gets no images of its own. Its planned extent remains in use, though, as
        // passes after it may scale from that.
        if (pass.constantBlack && pass.shareConstantBlack) {
            if (!sharedBlack(work, pass.constantBlackAlpha, &own.sharedBlack, error))
                return false;
            continue;
        }
        // A feedback target has two images even when it is drawn just once, because reading its
        // previous frame always needs the second one.
        const int count = pass.feedbackTarget ? kParities : 1;
        const uint32_t levels = pass.mipmap ? mipLevelsFor(own.extent) : 1;
        own.targets.resize(static_cast<size_t>(count));
        for (Target &target : own.targets) {
            // A constant black with its own images has the pass's full size but is never an
            // attachment, so it is created as not drawn.
            if (!createTarget(work, own.format, own.extent, levels, !pass.constantBlack, &target, error)) {
                error->prepend(passLabel(*work, i) + QStringLiteral(": "));
                return false;
            }
        }
    }
    return true;
}

bool createSourceAndBuffers(PresetWork *work, QString *error)
{
    // The staging buffer holds the cards of all frames at once: the frames are submitted together,
    // so there is no point between them at which the CPU could refill it.
    if (!createTarget(work, kCardFormat, {uint32_t(kCardWidth), uint32_t(kCardHeight)}, 1, false, &work->source, error)
        || !createBuffer(work, kCardBytes * kFrames, VK_BUFFER_USAGE_TRANSFER_SRC_BIT, &work->staging,
                         &work->stagingMemory, error))
        return false;
    void *mapped = nullptr;
    if (!check(vkMapMemory(deviceOf(*work), work->stagingMemory.get(), 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory",
               error))
        return false;
    // Frame n's card starts at n times kCardBytes, the offset recordSourceUpload copies from. A
    // card must therefore be exactly kCardBytes long.
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::vector<uint8_t> card = testCard(frame);
        std::memcpy(static_cast<uint8_t *>(mapped) + kCardBytes * VkDeviceSize(frame), card.data(), card.size());
    }
    vkUnmapMemory(deviceOf(*work), work->stagingMemory.get());
    // The size of the last pass, already fixed by planPasses. Four channels of two bytes make the
    // 8 bytes per pixel used here.
    const VkExtent2D final = work->passes.back().extent;
    return createBuffer(work, VkDeviceSize(final.width) * final.height * 8, VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                        &work->readback, &work->readbackMemory, error);
}

// ---------------------------------------------------------------------------
// Pipelines of a preset.
// ---------------------------------------------------------------------------

// One render pass per format. It leaves the image ready to be sampled; its
// dependencies order it after earlier draws, clears and reads of the same
// image, and before later reads, copies and blits.
bool renderPassFor(PresetWork *work, VkFormat format, VkRenderPass *renderPass, QString *error)
{
    // Returns the existing render pass of this format or creates and keeps a new one. Callers
    // receive a copy of the handle, which stays valid when the list grows.
    for (const auto &entry : work->renderPasses) {
        if (entry.first == format) {
            *renderPass = entry.second.get();
            return true;
        }
    }
    VkAttachmentDescription attachment{};
    attachment.format = format;
    attachment.samples = VK_SAMPLE_COUNT_1_BIT;
    attachment.loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE; // every pass covers its whole target
    attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // Lets the pass start from whatever layout the image is in, at the price of its old contents.
    // Nothing is lost, as the whole target is drawn again.
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachment.finalLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    VkAttachmentReference colour{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour;
    VkSubpassDependency dependencies[2]{};
    // Entering the pass: new colour writes wait for earlier draws, for fragment shaders still
    // sampling the image and for transfers. The shader stage has no access bit below because a
    // write after a read needs only the order of execution, not a memory flush.
    dependencies[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    dependencies[0].dstSubpass = 0;
    dependencies[0].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT
        | VK_PIPELINE_STAGE_TRANSFER_BIT;
    dependencies[0].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;
    dependencies[0].dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dependencies[0].dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_COLOR_ATTACHMENT_READ_BIT;
    // Leaving the pass: the drawn colour is made visible to shader reads and to transfers. The
    // barriers in recordMipmaps and recordReadBack start at the transfer stage and build on this.
    dependencies[1].srcSubpass = 0;
    dependencies[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    dependencies[1].srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dependencies[1].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    dependencies[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    dependencies[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_TRANSFER_READ_BIT;
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 1;
    info.pAttachments = &attachment;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    VkRenderPass handle = VK_NULL_HANDLE;
    if (!check(vkCreateRenderPass(deviceOf(*work), &info, nullptr, &handle), "vkCreateRenderPass", error))
        return false;
    work->renderPasses.emplace_back(format, RenderPassObject(deviceOf(*work), handle));
    *renderPass = handle;
    return true;
}

bool createShaderModule(PresetWork *work, const QString &fileName, ShaderModule *module, QString *error)
{
    // The words are needed only until the module has been created, so they can stay local.
    std::vector<uint32_t> words;
    if (!loadProgram(work->spirvDir, fileName, &words, error))
        return false;
    VkShaderModuleCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO;
    // Vulkan wants the size in bytes, and each SPIR-V word has four.
    info.codeSize = words.size() * 4;
    info.pCode = words.data();
    VkShaderModule handle = VK_NULL_HANDLE;
    if (!check(vkCreateShaderModule(deviceOf(*work), &info, nullptr, &handle), "vkCreateShaderModule", error))
        return false;
    *module = ShaderModule(deviceOf(*work), handle);
    return true;
}

// Builds a sampler from a pass's filter and wrap mode. Its messages do not name the pass; the
// caller puts that in front. The mipmap flag is separate from the settings because the source
// image has a single level whatever the first pass asks for.
bool createSampler(PresetWork *work, const PresetPass &settings, bool mipmap, Sampler *sampler, QString *error)
{
    VkSamplerAddressMode address = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    if (!addressModeOf(settings.wrapMode, &address)) {
        *error = QStringLiteral("wrap-mode code %1 is none of 0, 1 and 2").arg(settings.wrapMode);
        return false;
    }
    const VkFilter filter = settings.linearFilter ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = filter;
    info.minFilter = filter;
    info.mipmapMode = mipmap ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = address;
    info.addressModeV = address;
    info.addressModeW = address;
    // A limit of 0 keeps sampling at the base level, while VK_LOD_CLAMP_NONE opens the whole mip
    // chain.
    info.maxLod = mipmap ? VK_LOD_CLAMP_NONE : 0.0f;
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    VkSampler handle = VK_NULL_HANDLE;
    if (!check(vkCreateSampler(deviceOf(*work), &info, nullptr, &handle), "vkCreateSampler", error))
        return false;
    *sampler = Sampler(deviceOf(*work), handle);
    return true;
}

bool createSamplers(PresetWork *work, QString *error)
{
    const std::vector<PresetPass> &passes = work->preset->passes;
    // The source image is read as the first pass's input, with its filter and wrap mode.
    if (!createSampler(work, passes.front(), false, &work->sourceSampler, error)) {
        error->prepend(passLabel(*work, 0) + QStringLiteral(": "));
        return false;
    }
    // Samplers belong to the pass that is read, not to its reader: sampler i carries pass i's own
    // settings. Constant-black passes get one too, as boundInput hands it out for them as well.
    for (size_t i = 0; i < passes.size(); ++i) {
        if (!createSampler(work, passes[i], passes[i].mipmap, &work->passes[i].sampler, error)) {
            error->prepend(passLabel(*work, i) + QStringLiteral(": "));
            return false;
        }
    }
    return true;
}

// Builds the set layout and pipeline layout for a pass and, if the pass is drawn, its pipeline.
// The shared vertex module must have been loaded before.
bool createPipeline(PresetWork *work, size_t index, QString *error)
{
    const VkDevice device = deviceOf(*work);
    const PresetPass &pass = work->preset->passes[index];
    PassWork &own = work->passes[index];

    // The position in sampledInputs is the binding number, so the third input is binding 2.
    // createDescriptorSets numbers its writes the same way, and the fragment shader has to match.
    std::vector<VkDescriptorSetLayoutBinding> bindings(pass.sampledInputs.size());
    for (size_t b = 0; b < bindings.size(); ++b)
        bindings[b] = {uint32_t(b), VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr};
    VkDescriptorSetLayoutCreateInfo setInfo{};
    setInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
    setInfo.bindingCount = uint32_t(bindings.size());
    setInfo.pBindings = bindings.data();
    VkDescriptorSetLayout setLayout = VK_NULL_HANDLE;
    if (!check(vkCreateDescriptorSetLayout(device, &setInfo, nullptr, &setLayout), "vkCreateDescriptorSetLayout", error))
        return false;
    own.setLayout = DescriptorSetLayout(device, setLayout);

    // Must cover the same stage and bytes as the vkCmdPushConstants call in recordFrame.
    const VkPushConstantRange range{VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof(PushConstants)};
    VkPipelineLayoutCreateInfo layoutInfo{};
    layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    layoutInfo.setLayoutCount = 1;
    layoutInfo.pSetLayouts = &setLayout;
    layoutInfo.pushConstantRangeCount = 1;
    layoutInfo.pPushConstantRanges = &range;
    VkPipelineLayout layout = VK_NULL_HANDLE;
    if (!check(vkCreatePipelineLayout(device, &layoutInfo, nullptr, &layout), "vkCreatePipelineLayout", error))
        return false;
    own.layout = PipelineLayout(device, layout);
    // A constant black still needs the set layout above, because createDescriptorSets allocates
    // sets for all passes alike, but it has no program to run.
    if (pass.constantBlack)
        return true;

    // Needed only while the pipeline is being created, so it may be destroyed on return. The
    // vertex module lives in PresetWork instead because all the pipelines use it.
    ShaderModule fragment;
    if (!createShaderModule(work, pass.fragmentProgram, &fragment, error))
        return false;
    VkPipelineShaderStageCreateInfo stages[2]{};
    stages[0] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_VERTEX_BIT,
                 work->vertexProgram.get(), "main", nullptr};
    stages[1] = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, nullptr, 0, VK_SHADER_STAGE_FRAGMENT_BIT,
                 fragment.get(), "main", nullptr};
    // No vertex buffers are described, so the vertex program has to make its positions without
    // vertex attributes.
    VkPipelineVertexInputStateCreateInfo vertexInput{};
    vertexInput.sType = VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO;
    VkPipelineInputAssemblyStateCreateInfo assembly{};
    assembly.sType = VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO;
    assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    // Only the counts are given here. The rectangles themselves are dynamic state, which
    // recordFrame sets from each target's size before drawing.
    VkPipelineViewportStateCreateInfo viewport{};
    viewport.sType = VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO;
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster{};
    raster.sType = VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO;
    raster.polygonMode = VK_POLYGON_MODE_FILL;
    // Without culling, the winding of the vertex program's triangle does not matter.
    raster.cullMode = VK_CULL_MODE_NONE;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample{};
    multisample.sType = VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO;
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    // Blending stays off in the zeroed struct, so the shader's output, alpha included, replaces
    // what was in the target.
    VkPipelineColorBlendAttachmentState blend{};
    blend.colorWriteMask =
        VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    VkPipelineColorBlendStateCreateInfo blending{};
    blending.sType = VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO;
    blending.attachmentCount = 1;
    blending.pAttachments = &blend;
    const VkDynamicState dynamic[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
    VkPipelineDynamicStateCreateInfo dynamicState{};
    dynamicState.sType = VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO;
    dynamicState.dynamicStateCount = 2;
    dynamicState.pDynamicStates = dynamic;
    // Normally finds the render pass that createTarget already made for this format.
    if (!renderPassFor(work, own.format, &own.renderPass, error))
        return false;

    VkGraphicsPipelineCreateInfo info{};

    info.sType = VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO;
    info.stageCount = 2;
    info.pStages = stages;
    info.pVertexInputState = &vertexInput;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pColorBlendState = &blending;
    info.pDynamicState = &dynamicState;
    info.layout = layout;
    info.renderPass = own.renderPass;
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (!check(vkCreateGraphicsPipelines(device, VK_NULL_HANDLE, 1, &info, nullptr, &pipeline),
               "vkCreateGraphicsPipelines", error))
        return false;
    own.pipeline = Pipeline(device, pipeline);
    return true;
}

// The image and sampler a pass binds for one of its inputs in frames of the given parity.
VkDescriptorImageInfo boundInput(const PresetWork &work, size_t index, int input, int frameParity)
{
    const VkImageLayout layout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    // The test card is one image rewritten in each frame, so the parity plays no part.
    if (input == kSourceInput)
        return {work.sourceSampler.get(), work.source.sampledView.get(), layout};
    const bool feedback = input == kFeedbackInput;
    // A feedback input is the reading pass's own output; any other input is the index of the pass
    // that produced it.
    const size_t producer = feedback ? index : size_t(input);
    const PresetPass &pass = work.preset->passes[producer];
    const PassWork &own = work.passes[producer];
    // A shared black looks the same in all frames, and the pass has no targets to choose from.
    if (own.sharedBlack >= 0)
        return {own.sampler.get(), work.blacks[size_t(own.sharedBlack)].target.sampledView.get(), layout};
    // In odd frames, parity 1, an ordinary input from an alternating pass is image 1, just drawn
    // in that frame, while a feedback input is image 0, drawn in the frame before. For a feedback
    // target drawn only once, parityOf gives 0 and the feedback input is image 1, which keeps the
    // contents recordClears gave it.
    int parity = parityOf(pass, frameParity);
    if (feedback)
        parity = (parity + 1) % kParities; // the image the pass wrote in the frame before
    return {own.sampler.get(), own.targets[size_t(parity)].sampledView.get(), layout};
}

// Writes both parities' sets for each pass once, ahead of recording, so that a frame only has to
// choose a set. The samplers, set layouts and image views must all exist by now.
bool createDescriptorSets(PresetWork *work, QString *error)
{
    const VkDevice device = deviceOf(*work);
    const std::vector<PresetPass> &passes = work->preset->passes;
    uint32_t inputs = 0;
    for (const PresetPass &pass : passes)
        inputs += uint32_t(pass.sampledInputs.size());
    // With 1, 2 and 2 inputs in three passes, this asks for 5 times 2, so 10 descriptors, and for
    // 6 sets below. The minimum of 1 covers a preset with no inputs at all, since a pool size of
    // zero descriptors is not allowed.
    const VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, std::max(1u, inputs * kParities)};
    VkDescriptorPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    poolInfo.maxSets = uint32_t(passes.size()) * kParities;
    poolInfo.poolSizeCount = 1;
    poolInfo.pPoolSizes = &size;
    VkDescriptorPool pool = VK_NULL_HANDLE;
    if (!check(vkCreateDescriptorPool(device, &poolInfo, nullptr, &pool), "vkCreateDescriptorPool", error))
        return false;
    work->descriptorPool = DescriptorPool(device, pool);

    for (size_t i = 0; i < passes.size(); ++i) {
        PassWork &own = work->passes[i];
        // Vulkan takes one layout per set to allocate, hence the same one twice.
        const VkDescriptorSetLayout layouts[kParities] = {own.setLayout.get(), own.setLayout.get()};
        VkDescriptorSetAllocateInfo info{};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        info.descriptorPool = pool;
        info.descriptorSetCount = kParities;
        info.pSetLayouts = layouts;
        if (!check(vkAllocateDescriptorSets(device, &info, own.sets), "vkAllocateDescriptorSets", error))
            return false;
        for (int parity = 0; parity < kParities; ++parity) {
            // The list is completed before the writes take the addresses of its elements; adding
            // to it afterwards could move them. Both lists are local because the update call has
            // read them by the time it returns.
            std::vector<VkDescriptorImageInfo> images;
            for (int input : passes[i].sampledInputs)
                images.push_back(boundInput(*work, i, input, parity));
            std::vector<VkWriteDescriptorSet> writes(images.size(), VkWriteDescriptorSet{});
            for (size_t b = 0; b < writes.size(); ++b) {
                writes[b].sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
                writes[b].dstSet = own.sets[parity];
                writes[b].dstBinding = uint32_t(b);
                writes[b].descriptorCount = 1;
                writes[b].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
                writes[b].pImageInfo = &images[b];
            }
            vkUpdateDescriptorSets(device, uint32_t(writes.size()), writes.data(), 0, nullptr);
        }
    }
    return true;
}

// The shared vertex module comes first because each pipeline uses it, and the descriptor sets come
// last because they need the samplers and the set layouts.
bool createPipelines(PresetWork *work, QString *error)
{
    if (!createShaderModule(work, work->preset->passes.front().vertexProgram, &work->vertexProgram, error)
        || !createSamplers(work, error))
        return false;
    for (size_t i = 0; i < work->preset->passes.size(); ++i) {
        // Only the first pass's vertex program is loaded, so a pass that names another one is
        // refused rather than drawn with the wrong program.
        if (work->preset->passes[i].vertexProgram != work->preset->passes.front().vertexProgram) {
            *error = QStringLiteral("%1: its vertex program %2 is not the chain's, %3")
                         .arg(passLabel(*work, i), work->preset->passes[i].vertexProgram,
                              work->preset->passes.front().vertexProgram);
            return false;
        }
        if (!createPipeline(work, i, error)) {
            error->prepend(passLabel(*work, i) + QStringLiteral(": "));
            return false;
        }
    }
    return createDescriptorSets(work, error);
}

// ---------------------------------------------------------------------------
// One frame, and the commands around the frames.
// ---------------------------------------------------------------------------

void imageBarrier(VkCommandBuffer commands, VkImage image, uint32_t firstLevel, uint32_t levels, VkImageLayout from,
                  VkImageLayout to, VkPipelineStageFlags srcStage, VkAccessFlags srcAccess,
                  VkPipelineStageFlags dstStage, VkAccessFlags dstAccess)
{
    // Changes the layout of some mip levels and orders the work on them. Commands in dstStage wait
    // for those in srcStage, and the writes named by srcAccess become visible to dstAccess. The
    // image stays on one queue, so no ownership transfer is asked for.
    VkImageMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
    barrier.srcAccessMask = srcAccess;
    barrier.dstAccessMask = dstAccess;
    barrier.oldLayout = from;
    barrier.newLayout = to;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = image;
    barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, firstLevel, levels, 0, 1};
    vkCmdPipelineBarrier(commands, srcStage, dstStage, 0, 0, nullptr, 0, nullptr, 1, &barrier);
}

// Before the first frame: every image that is read before anything draws it.
void clearImage(VkCommandBuffer commands, const Target &target, float alpha)
{
    // Moves all levels to the transfer layout, clears them to black with the given alpha and
    // leaves them ready for sampling. The old contents are dropped and nothing is waited for, so
    // this is only for images not yet used in this command buffer.
    const VkImage image = target.image.get();
    imageBarrier(commands, image, 0, target.mipLevels, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT);
    const VkClearColorValue black{{0.0f, 0.0f, 0.0f, alpha}};
    const VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, target.mipLevels, 0, 1};
    vkCmdClearColorImage(commands, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black, 1, &range);
    imageBarrier(commands, image, 0, target.mipLevels, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT);
}

// Fills the shared blacks, the images of the other constant blacks and, for a drawn feedback
// target, only image 1, the one frame 0 reads as its past. Other drawn passes get no clear.
void recordClears(const PresetWork &work)
{
    for (const SharedBlack &black : work.blacks)
        clearImage(work.commands, black.target, black.alpha);
    const std::vector<PresetPass> &passes = work.preset->passes;
    for (size_t i = 0; i < passes.size(); ++i) {
        const std::vector<Target> &targets = work.passes[i].targets;
        // Tested ahead of feedbackTarget, so a constant black that is also a feedback target gets
        // both of its images cleared to its own alpha.
        if (passes[i].constantBlack) {
            for (const Target &target : targets)
                clearImage(work.commands, target, passes[i].constantBlackAlpha);
        } else if (passes[i].feedbackTarget) {
            // What frame 0 reads as the frame before.
            clearImage(work.commands, targets[size_t((parityOf(passes[i], 0) + 1) % kParities)], 0.0f);
        }
    }
}

void recordSourceUpload(const PresetWork &work, int frame)
{
    // The first barrier waits for the fragment stage but names no access, since overwriting data
    // that was read needs only ordering. Starting from the undefined layout also suits frame 0,
    // when the image has never been used.
    const VkImage image = work.source.image.get();
    // Last frame's passes have read the card before it is overwritten.
    imageBarrier(work.commands, image, 0, 1, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT);
    VkBufferImageCopy copy{};
    // Row length and image height stay zero in the struct, which tells Vulkan that the pixels are
    // tightly packed, as createSourceAndBuffers lays them out.
    copy.bufferOffset = kCardBytes * VkDeviceSize(frame);
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {uint32_t(kCardWidth), uint32_t(kCardHeight), 1};
    vkCmdCopyBufferToImage(work.commands, work.staging.get(), image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    imageBarrier(work.commands, image, 0, 1, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT);
}

// Level 0 as drawn, each level after it blitted from the one before.
void recordMipmaps(VkCommandBuffer commands, const Target &target)
{
    // Expects level 0 just drawn and in the shader-read layout, and at least two levels, because a
    // barrier over zero levels is not allowed. recordFrame calls it only in that case.
    const VkImage image = target.image.get();
    const uint32_t levels = target.mipLevels;
    // The render pass's closing dependency has already made the drawn colour available to the
    // transfer stage. This barrier follows on from that stage, so it needs no source access.
    imageBarrier(commands, image, 0, 1, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT);
    // The old contents of the smaller levels are dropped, but the barrier still waits for shaders
    // that may be sampling them from an earlier frame.
    imageBarrier(commands, image, 1, levels - 1, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT);
    int32_t width = int32_t(target.extent.width);
    int32_t height = int32_t(target.extent.height);
    // Width and height hold the source size at the top of each round and the destination size
    // after the halving. From 5x3 the levels become 2x1 and then 1x1; the lower limit of 1 keeps
    // the shorter side from reaching zero.
    for (uint32_t level = 1; level < levels; ++level) {
        VkImageBlit blit{};
        blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level - 1, 0, 1};
        blit.srcOffsets[1] = {width, height, 1};
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
        blit.dstOffsets[1] = {width, height, 1};
        vkCmdBlitImage(commands, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, image,
                       VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit, VK_FILTER_LINEAR);
        // The level just written becomes the source of the next blit, which must wait for this
        // one.
        imageBarrier(commands, image, level, 1, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                     VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT);
    }
    // The last level was also switched to the source layout in the loop, so all levels share one
    // layout here and a single barrier can bring them back for sampling.
    imageBarrier(commands, image, 0, levels, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_SHADER_READ_BIT);
}

// Uploads the frame's card, then draws the passes in preset order, so a pass can read what earlier
// passes drew in this same frame.
void recordFrame(const PresetWork &work, int frame)
{
    recordSourceUpload(work, frame);
    const std::vector<PresetPass> &passes = work.preset->passes;
    for (size_t i = 0; i < passes.size(); ++i) {
        const PresetPass &pass = passes[i];
        if (!drawnIn(pass, frame))
            continue;
        const PassWork &own = work.passes[i];
        // Has to agree with boundInput, which points the readers of this frame at the same image.
        const Target &target = own.targets[size_t(parityOf(pass, frame))];
        VkRenderPassBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        begin.renderPass = own.renderPass;
        begin.framebuffer = target.framebuffer.get();
        begin.renderArea = {{0, 0}, target.extent};
        vkCmdBeginRenderPass(work.commands, &begin, VK_SUBPASS_CONTENTS_INLINE);
        const VkViewport viewport{0.0f, 0.0f, float(target.extent.width), float(target.extent.height), 0.0f, 1.0f};
        const VkRect2D scissor{{0, 0}, target.extent};
        vkCmdSetViewport(work.commands, 0, 1, &viewport);
        vkCmdSetScissor(work.commands, 0, 1, &scissor);
        vkCmdBindPipeline(work.commands, VK_PIPELINE_BIND_POINT_GRAPHICS, own.pipeline.get());
        // The set is chosen by the frame's parity, not by parityOf for this pass: a pass with a
        // single image may still read one that alternates, and so needs different bindings in even
        // and odd frames.
        vkCmdBindDescriptorSets(work.commands, VK_PIPELINE_BIND_POINT_GRAPHICS, own.layout.get(), 0, 1,
                                &own.sets[frame % kParities], 0, nullptr);
        PushConstants constants{};
        // Copies all of the preset's parameters, so there must be no more than kParamFloats of
        // them.
        std::copy(pass.params.begin(), pass.params.end(), constants.params);
        constants.frameCount = uint32_t(frame);
        constants.frameDirection = kForward;
        constants.hdrOutputActive = kSdrOutput;
        vkCmdPushConstants(work.commands, own.layout.get(), VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof constants,
                           &constants);
        // Three vertices make one triangle, which has to cover the whole target because the old
        // contents are not loaded.
        vkCmdDraw(work.commands, 3, 1, 0, 0);
        vkCmdEndRenderPass(work.commands);
        // The smaller levels must be rebuilt after each draw and before a later pass samples them.
        if (target.mipLevels > 1)
            recordMipmaps(work.commands, target);
    }
}

void recordReadBack(const PresetWork &work)
{
    const PresetPass &last = work.preset->passes.back();
    // The image the final pass holds after the last frame. If it alternates, an even kFrames ends
    // on image 1 and an odd one on image 0; otherwise it is image 0.
    const Target &target = work.passes.back().targets[size_t(parityOf(last, kFrames - 1))];
    // The image is left in the transfer layout afterwards, since nothing else is recorded for it.
    imageBarrier(work.commands, target.image.get(), 0, 1, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                 VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_PIPELINE_STAGE_TRANSFER_BIT, 0,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_READ_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {target.extent.width, target.extent.height, 1};
    vkCmdCopyImageToBuffer(work.commands, target.image.get(), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                           work.readback.get(), 1, &copy);
    // The fence tells the CPU that the copy has finished, but this barrier is what makes the
    // copied bytes visible to its reads through the mapping.
    VkBufferMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.buffer = work.readback.get();
    barrier.size = VK_WHOLE_SIZE;
    vkCmdPipelineBarrier(work.commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1,
                         &barrier, 0, nullptr);
}

// Every frame in one command buffer, so that the validation layer sees each
// hazard between them.
bool recordCommands(PresetWork *work, QString *error)
{
    const VkDevice device = deviceOf(*work);
    VkCommandPoolCreateInfo poolInfo{};
    poolInfo.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    poolInfo.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    poolInfo.queueFamilyIndex = work->vulkan.queueFamily;
    VkCommandPool pool = VK_NULL_HANDLE;
    if (!check(vkCreateCommandPool(device, &poolInfo, nullptr, &pool), "vkCreateCommandPool", error))
        return false;
    work->commandPool = CommandPool(device, pool);
    VkCommandBufferAllocateInfo allocate{};
    allocate.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    allocate.commandPool = pool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    if (!check(vkAllocateCommandBuffers(device, &allocate, &work->commands), "vkAllocateCommandBuffers", error))
        return false;
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (!check(vkBeginCommandBuffer(work->commands, &begin), "vkBeginCommandBuffer", error))
        return false;
    // Clears go first because frame 0 already reads what they fill, and the read-back goes last
    // because it takes the image of frame kFrames - 1.
    recordClears(*work);
    for (int frame = 0; frame < kFrames; ++frame)
        recordFrame(*work, frame);
    recordReadBack(*work);
    return check(vkEndCommandBuffer(work->commands), "vkEndCommandBuffer", error);
}

// ---------------------------------------------------------------------------
// Read-back.
// ---------------------------------------------------------------------------

bool submitAndReadBack(PresetWork *work, RenderedImage *image, QString *error)
{
    // Submits everything once and waits, then copies the mapped pixels out. The image is filled
    // only after the wait succeeds, and its data is complete only when this returns true.
    const VkDevice device = deviceOf(*work);
    VkFenceCreateInfo fenceInfo{};
    fenceInfo.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    VkFence fenceHandle = VK_NULL_HANDLE;
    if (!check(vkCreateFence(device, &fenceInfo, nullptr, &fenceHandle), "vkCreateFence", error))
        return false;
    const Fence fence(device, fenceHandle);
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &work->commands;
    if (!check(vkQueueSubmit(work->vulkan.queue, 1, &submit, fenceHandle), "vkQueueSubmit", error))
        return false;
    // Running out of time is reported as a failure too, because check accepts nothing but
    // VK_SUCCESS.
    if (!check(vkWaitForFences(device, 1, &fenceHandle, VK_TRUE, kSubmitTimeoutNs), "vkWaitForFences", error)) {
        // Nothing the commands use may go while they run.
        vkDeviceWaitIdle(device);
        return false;
    }

    const VkExtent2D extent = work->passes.back().extent;
    image->width = int(extent.width);
    image->height = int(extent.height);
    // Four halfs per pixel: a 640x480 image has 1,228,800 of them, or 2,457,600 bytes, the same
    // size createSourceAndBuffers gave the read-back buffer.
    image->halfs.resize(size_t(extent.width) * extent.height * 4);
    void *mapped = nullptr;
    if (!check(vkMapMemory(device, work->readbackMemory.get(), 0, VK_WHOLE_SIZE, 0, &mapped), "vkMapMemory", error))
        return false;
    std::memcpy(image->halfs.data(), mapped, image->halfs.size() * sizeof(uint16_t));
    vkUnmapMemory(device, work->readbackMemory.get());
    return true;
}

} // namespace

bool renderPreset(const VulkanHandles &vulkan, const QString &spirvDir, const RenderPreset &preset,
                  RenderedImage *image, QString *error)
{
    // Holds everything created for this one call and releases it on return. By then the GPU is
    // done with it, as submitAndReadBack has waited for the fence or, if that wait failed, for the
    // device to go idle.
    PresetWork work;
    work.vulkan = vulkan;
    vkGetPhysicalDeviceProperties(vulkan.physicalDevice, &work.properties);
    vkGetPhysicalDeviceMemoryProperties(vulkan.physicalDevice, &work.memory);
    work.preset = &preset;
    work.spirvDir = spirvDir;
    // Each step needs the results of those to its left, and the first failure stops the rest. The
    // images need the planned extents, the descriptor sets inside createPipelines need the image
    // views, and the recorded commands need all of these.
    const bool drawn = planPasses(&work, error) && createPassImages(&work, error)
        && createSourceAndBuffers(&work, error) && createPipelines(&work, error) && recordCommands(&work, error)
        && submitAndReadBack(&work, image, error);
    // The steps name at most the pass, so the preset's name is put in front here, once for all of
    // them.
    if (!drawn)
        error->prepend(QStringLiteral("preset '%1': ").arg(preset.name));
    return drawn;
}
