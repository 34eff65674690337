/*
 * Sets up Vulkan for the renderer: an instance under the validation layer, a debug messenger, a
 * physical device and a logical device with one graphics queue. createDevice makes the log first
 * and then runs three steps in order, each reading from GpuDevice what the step before stored
 * there. The first step that fails ends the chain and leaves its reason in DeviceFailure. While
 * the instance and messenger live, the layer's warnings and errors reach the ValidationLog through
 * collectMessage. The functions at the end read the finished GpuDevice and change nothing.
 */
#include "GpuDevice.h"

#include <cstring>
#include <vector>

namespace {

// Used both to look the layer up and to enable it, so the two cannot disagree.
const char kValidationLayer[] = "VK_LAYER_KHRONOS_validation";

// Called from inside the Vulkan call that caused the message. userData is the pointer
// messengerInfo stored, so it must be a ValidationLog that is still alive.
VKAPI_ATTR VkBool32 VKAPI_CALL collectMessage(VkDebugUtilsMessageSeverityFlagBitsEXT,
                                              VkDebugUtilsMessageTypeFlagsEXT,
                                              const VkDebugUtilsMessengerCallbackDataEXT *data, void *userData)
{
    static_cast<ValidationLog *>(userData)->messages.append(QString::fromUtf8(data->pMessage));
    // VK_FALSE lets the Vulkan call that caused the message carry on; VK_TRUE would ask for it to
    // be aborted.
    return VK_FALSE;
}

// Serves twice in createInstance: chained to the instance's creation and for the messenger that
// lives on after it. Both write to the same log.
VkDebugUtilsMessengerCreateInfoEXT messengerInfo(ValidationLog *log)
{
    VkDebugUtilsMessengerCreateInfoEXT info{};
    info.sType = VK_STRUCTURE_TYPE_DEBUG_UTILS_MESSENGER_CREATE_INFO_EXT;
    // Verbose and info messages are left out, so whatever reaches the log is a warning or an
    // error.
    info.messageSeverity = VK_DEBUG_UTILS_MESSAGE_SEVERITY_WARNING_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_SEVERITY_ERROR_BIT_EXT;
    info.messageType = VK_DEBUG_UTILS_MESSAGE_TYPE_GENERAL_BIT_EXT | VK_DEBUG_UTILS_MESSAGE_TYPE_VALIDATION_BIT_EXT
        | VK_DEBUG_UTILS_MESSAGE_TYPE_PERFORMANCE_BIT_EXT;
    info.pfnUserCallback = collectMessage;
    info.pUserData = log;
    return info;
}

// Asked before vkCreateInstance, which would answer a missing layer with a bare error code; this
// way the message can name the package to install.
bool hasValidationLayer()
{
    uint32_t count = 0;
    // The first call gives the count, the second fills a vector of that size. The other queries
    // here follow the same two steps.
    vkEnumerateInstanceLayerProperties(&count, nullptr);
    std::vector<VkLayerProperties> layers(count);
    vkEnumerateInstanceLayerProperties(&count, layers.data());
    for (const VkLayerProperties &layer : layers) {
        if (std::strcmp(layer.layerName, kValidationLayer) == 0)
            return true;
    }
    return false;
}

bool createInstance(GpuDevice *gpu, DeviceFailure *failure)
{
    if (!hasValidationLayer()) {
        failure->message = QStringLiteral("the Khronos validation layer %1 is not installed (Debian: vulkan-validationlayers)")
                               .arg(QLatin1String(kValidationLayer));
        return false;
    }
    VkApplicationInfo application{};
    application.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    application.pApplicationName = "passbake_renderer";
    application.apiVersion = VK_API_VERSION_1_2;

    // The messenger given at creation also hears what the layer says while
    // the instance is made and destroyed.
    VkDebugUtilsMessengerCreateInfoEXT messenger = messengerInfo(gpu->log.get());
    // Synchronization validation is off in the layer by default and has to be asked for by name.
    const VkValidationFeatureEnableEXT enables[] = {VK_VALIDATION_FEATURE_ENABLE_SYNCHRONIZATION_VALIDATION_EXT};
    VkValidationFeaturesEXT features{};
    features.sType = VK_STRUCTURE_TYPE_VALIDATION_FEATURES_EXT;
    // The chain runs from info to features to messenger. All of them are locals read through
    // pointers, so they must stay in scope until vkCreateInstance returns.
    features.pNext = &messenger;
    features.enabledValidationFeatureCount = 1;
    features.pEnabledValidationFeatures = enables;

    const char *layers[] = {kValidationLayer};
    // The first extension provides the messenger, the second allows the VkValidationFeaturesEXT in
    // the chain.
    const char *extensions[] = {VK_EXT_DEBUG_UTILS_EXTENSION_NAME, VK_EXT_VALIDATION_FEATURES_EXTENSION_NAME};
    VkInstanceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    info.pNext = &features;
    info.pApplicationInfo = &application;
    info.enabledLayerCount = 1;
    info.ppEnabledLayerNames = layers;
    info.enabledExtensionCount = 2;
    info.ppEnabledExtensionNames = extensions;
    VkInstance instance = VK_NULL_HANDLE;
    const VkResult result = vkCreateInstance(&info, nullptr, &instance);
    // The loader's answer when it finds no usable driver. noDevice separates a machine with
    // nothing to draw on from the other failures.
    if (result == VK_ERROR_INCOMPATIBLE_DRIVER) {
        failure->noDevice = true;
        failure->message = QStringLiteral("no Vulkan driver is installed (Debian: mesa-vulkan-drivers)");
        return false;
    }
    if (result != VK_SUCCESS) {
        failure->message = QStringLiteral("vkCreateInstance failed (VkResult %1)").arg(result);
        return false;
    }
    // Stored before the messenger is tried, so a failure below leaves the instance with gpu
    // instead of losing it with the local.
    gpu->instance = Instance(instance);

    // The loader does not export extension functions, so both are looked up through the instance
    // and may come back null.
    const auto create = reinterpret_cast<PFN_vkCreateDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(instance, "vkCreateDebugUtilsMessengerEXT"));
    const auto destroy = reinterpret_cast<PFN_vkDestroyDebugUtilsMessengerEXT>(
        vkGetInstanceProcAddr(instance, "vkDestroyDebugUtilsMessengerEXT"));
    VkDebugUtilsMessengerEXT handle = VK_NULL_HANDLE;
    if (!create || !destroy || create(instance, &messenger, nullptr, &handle) != VK_SUCCESS) {
        failure->message = QStringLiteral("the validation layer's debug messenger cannot be made");
        return false;
    }
    // The messenger takes the destroy function along, as it cannot be called by name. It is
    // declared after the instance and log in GpuDevice, so it is destroyed before them.
    gpu->messenger = DebugMessenger(instance, handle, destroy);
    return true;
}

// Takes the first family with graphics. When there is none, *family is left as it was.
bool graphicsQueueFamily(VkPhysicalDevice device, uint32_t *family)
{
    uint32_t count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, nullptr);
    std::vector<VkQueueFamilyProperties> families(count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &count, families.data());
    for (uint32_t i = 0; i < count; ++i) {
        if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
            *family = i;
            return true;
        }
    }
    return false;
}

// The first device of Vulkan 1.2 or later with a graphics queue: Slang's
// programs are SPIR-V 1.5.
bool choosePhysicalDevice(GpuDevice *gpu, DeviceFailure *failure)
{
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(gpu->instance.get(), &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(gpu->instance.get(), &count, devices.data());
    for (VkPhysicalDevice device : devices) {
        VkPhysicalDeviceProperties properties{};
        vkGetPhysicalDeviceProperties(device, &properties);
        uint32_t family = 0;
        // Versions are packed with the major number in the highest bits, so a plain comparison
        // orders them: 1.1.300 is 4198700, below the 4202496 of 1.2.0, and is skipped.
        if (properties.apiVersion < VK_API_VERSION_1_2 || !graphicsQueueFamily(device, &family))
            continue;
        gpu->physicalDevice = device;
        gpu->queueFamily = family;
        gpu->properties = properties;
        // The driver's identity comes from a chained query, and sType must be set for the struct
        // to be filled. deviceDescription and isReferenceDriver read the result later.
        gpu->driver = VkPhysicalDeviceDriverProperties{};
        gpu->driver.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DRIVER_PROPERTIES;
        VkPhysicalDeviceProperties2 properties2{};
        properties2.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_PROPERTIES_2;
        properties2.pNext = &gpu->driver;
        vkGetPhysicalDeviceProperties2(device, &properties2);
        return true;
    }
    // Set both when there are no devices and when each one was passed over; count tells the two
    // messages apart.
    failure->noDevice = true;
    failure->message = count == 0 ? QStringLiteral("the Vulkan loader finds no device")
                                  : QStringLiteral("no Vulkan device of version 1.2 or later has a graphics queue");
    return false;
}

bool hasDeviceExtension(VkPhysicalDevice device, const char *name)
{
    uint32_t count = 0;
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, nullptr);
    std::vector<VkExtensionProperties> extensions(count);
    vkEnumerateDeviceExtensionProperties(device, nullptr, &count, extensions.data());
    for (const VkExtensionProperties &extension : extensions) {
        if (std::strcmp(extension.extensionName, name) == 0)
            return true;
    }
    return false;
}

// Needs choosePhysicalDevice to have run, as it reads the physical device and queue family from
// gpu.
bool createLogicalDevice(GpuDevice *gpu, DeviceFailure *failure)
{
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue{};
    queue.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queue.queueFamilyIndex = gpu->queueFamily;
    queue.queueCount = 1;
    queue.pQueuePriorities = &priority;
    VkDeviceCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    info.queueCreateInfoCount = 1;
    info.pQueueCreateInfos = &queue;
    // A component may leave the vertex program's texture coordinate unread
    // (a pass that samples fixed points); maintenance4 allows that, and
    // without it the layer warns for every such pass.
    const char *extensions[] = {VK_KHR_MAINTENANCE_4_EXTENSION_NAME};
    VkPhysicalDeviceMaintenance4Features maintenance4{};
    maintenance4.sType = VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_MAINTENANCE_4_FEATURES;
    maintenance4.maintenance4 = VK_TRUE;
    // Extension and feature struct go in together or not at all: the struct may be chained only
    // when its extension is enabled. A device without it still works, with the extra warnings.
    if (hasDeviceExtension(gpu->physicalDevice, VK_KHR_MAINTENANCE_4_EXTENSION_NAME)) {
        info.pNext = &maintenance4;
        info.enabledExtensionCount = 1;
        info.ppEnabledExtensionNames = extensions;
    }
    VkDevice device = VK_NULL_HANDLE;
    const VkResult result = vkCreateDevice(gpu->physicalDevice, &info, nullptr, &device);
    if (result != VK_SUCCESS) {
        failure->message = QStringLiteral("vkCreateDevice failed (VkResult %1)").arg(result);
        return false;
    }
    gpu->device = Device(device);
    // Index 0 is the one queue asked for above. It belongs to the device and is not destroyed on
    // its own.
    vkGetDeviceQueue(device, gpu->queueFamily, 0, &gpu->queue);
    return true;
}

} // namespace

// The log must exist first, because the messenger keeps its address; being on the heap, it keeps
// that address if the GpuDevice is moved. On failure gpu holds whatever the completed steps
// stored.
bool createDevice(GpuDevice *gpu, DeviceFailure *failure)
{
    gpu->log = std::make_unique<ValidationLog>();
    return createInstance(gpu, failure) && choosePhysicalDevice(gpu, failure) && createLogicalDevice(gpu, failure);
}

// Plain copies of the handles, usable only while gpu is alive.
VulkanHandles handlesOf(const GpuDevice &gpu)
{
    return {gpu.physicalDevice, gpu.device.get(), gpu.queue, gpu.queueFamily};
}

// The three texts go into one arg call, so a percent sign in a driver's text is not taken for a
// placeholder.
QString deviceDescription(const GpuDevice &gpu)
{
    return QStringLiteral("%1, %2 %3")
        .arg(QString::fromUtf8(gpu.properties.deviceName), QString::fromUtf8(gpu.driver.driverName),
             QString::fromUtf8(gpu.driver.driverInfo));
}

bool isReferenceDriver(const GpuDevice &gpu)
{
    return gpu.driver.driverID == VK_DRIVER_ID_MESA_LLVMPIPE;
}
