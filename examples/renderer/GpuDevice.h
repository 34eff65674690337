#pragma once

#include "VulkanObjects.h"

#include <QString>
#include <QStringList>

#include <memory>

// The validation layer's messages, in the order it gave them. The layer
// appends; the caller reads and clears them after each piece of work.
struct ValidationLog {
    QStringList messages;
};

// What the renderer draws with. It owns none of them: an application that
// owns its instance and device (through a QVulkanInstance, say) fills them
// from its own (see the README).
struct VulkanHandles {
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE; // of a family with graphics
    uint32_t queueFamily = 0;
};

// The renderer's own instance, with the Khronos validation layer and its
// synchronization validation on, and a device with one graphics queue.
struct GpuDevice {
    std::unique_ptr<ValidationLog> log; // where the messenger writes; outlives it
    Instance instance;
    DebugMessenger messenger;
    Device device;
    VkPhysicalDevice physicalDevice = VK_NULL_HANDLE;
    VkPhysicalDeviceProperties properties{};
    VkPhysicalDeviceDriverProperties driver{};
    VkQueue queue = VK_NULL_HANDLE;
    uint32_t queueFamily = 0;
};

struct DeviceFailure {
    bool noDevice = false; // no Vulkan driver or no device: nothing to draw on
    QString message;
};

bool createDevice(GpuDevice *gpu, DeviceFailure *failure);

VulkanHandles handlesOf(const GpuDevice &gpu);

// "llvmpipe (LLVM 15.0.6, 256 bits), Mesa 22.3.6": the device and its driver.
QString deviceDescription(const GpuDevice &gpu);

// Mesa's software driver, which the goldens are drawn on.
bool isReferenceDriver(const GpuDevice &gpu);
