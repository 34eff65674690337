/*
 * Ties the lifetime of Vulkan handles to C++ objects, with the destroy function fixed as a
 * template argument or, for the debug messenger, held as a pointer. A null handle means that
 * nothing is owned, and a move hands the handle over and leaves null behind, so one owner at a
 * time destroys it. The owners keep plain copies of their parent device or instance, so the parent
 * must outlive them: declare it first. Destruction does not wait for the GPU, so work that uses an
 * object has to be finished before its owner goes.
 */
#pragma once

#include <vulkan/vulkan.h>

#include <utility>

// Owners of Vulkan objects: each destroys its object when it goes, so a
// stage that returns early leaks nothing. Move-only.

// An object made from a device, destroyed by Destroy(device, handle, nullptr).
template <typename Handle, auto Destroy>
class DeviceObject {
public:
    DeviceObject() = default;
    DeviceObject(VkDevice device, Handle handle) : m_device(device), m_handle(handle) {}
    // The source is left with a null handle, so its destructor does nothing. The cast gives the
    // null the handle's own type, since Vulkan handles are pointers or 64-bit integers depending
    // on the kind and the platform.
    DeviceObject(DeviceObject &&other) noexcept
        : m_device(other.m_device), m_handle(std::exchange(other.m_handle, Handle(VK_NULL_HANDLE)))
    {
    }
    DeviceObject &operator=(DeviceObject &&other) noexcept
    {
        // Without this test a self-move would destroy the handle in reset() and leave the object
        // empty.
        if (this != &other) {
            // The old object goes first, while m_device still names the device it was made from.
            reset();
            m_device = other.m_device;
            m_handle = std::exchange(other.m_handle, Handle(VK_NULL_HANDLE));
        }
        return *this;
    }
    DeviceObject(const DeviceObject &) = delete;
    DeviceObject &operator=(const DeviceObject &) = delete;
    ~DeviceObject() { reset(); }

    // Lends the handle without giving up ownership; it is dead once this object is reset, assigned
    // to or destroyed.
    Handle get() const { return m_handle; }
    // Clearing the handle afterwards makes a second call, or the destructor after a call, do
    // nothing.
    void reset()
    {
        if (m_handle != VK_NULL_HANDLE)
            Destroy(m_device, m_handle, nullptr);
        m_handle = VK_NULL_HANDLE;
    }

private:
    // Borrowed, not owned. It stays set after a move or reset, which is harmless because reset()
    // looks at the handle alone.
    VkDevice m_device = VK_NULL_HANDLE;
    Handle m_handle = VK_NULL_HANDLE;
};

// An instance or a device, destroyed by Destroy(handle, nullptr).
template <typename Handle, auto Destroy>
class RootObject {
public:
    RootObject() = default;
    // Takes ownership; explicit, so that a raw handle does not turn into an owner unnoticed and
    // get destroyed with a temporary.
    explicit RootObject(Handle handle) : m_handle(handle) {}
    RootObject(RootObject &&other) noexcept : m_handle(std::exchange(other.m_handle, Handle(VK_NULL_HANDLE))) {}
    RootObject &operator=(RootObject &&other) noexcept
    {
        if (this != &other) {
            // For a device or instance, whatever was made from the old one must already be gone by
            // this point.
            reset();
            m_handle = std::exchange(other.m_handle, Handle(VK_NULL_HANDLE));
        }
        return *this;
    }
    RootObject(const RootObject &) = delete;
    RootObject &operator=(const RootObject &) = delete;
    ~RootObject() { reset(); }

    Handle get() const { return m_handle; }
    void reset()
    {
        if (m_handle != VK_NULL_HANDLE)
            Destroy(m_handle, nullptr);
        m_handle = VK_NULL_HANDLE;
    }

private:
    Handle m_handle = VK_NULL_HANDLE;
};

using Instance = RootObject<VkInstance, vkDestroyInstance>;
using Device = RootObject<VkDevice, vkDestroyDevice>;
using Buffer = DeviceObject<VkBuffer, vkDestroyBuffer>;
using CommandPool = DeviceObject<VkCommandPool, vkDestroyCommandPool>;
using DescriptorPool = DeviceObject<VkDescriptorPool, vkDestroyDescriptorPool>;
using DescriptorSetLayout = DeviceObject<VkDescriptorSetLayout, vkDestroyDescriptorSetLayout>;
using Fence = DeviceObject<VkFence, vkDestroyFence>;
using Framebuffer = DeviceObject<VkFramebuffer, vkDestroyFramebuffer>;
using Image = DeviceObject<VkImage, vkDestroyImage>;
using ImageView = DeviceObject<VkImageView, vkDestroyImageView>;
using Memory = DeviceObject<VkDeviceMemory, vkFreeMemory>;
using Pipeline = DeviceObject<VkPipeline, vkDestroyPipeline>;
using PipelineLayout = DeviceObject<VkPipelineLayout, vkDestroyPipelineLayout>;
using RenderPassObject = DeviceObject<VkRenderPass, vkDestroyRenderPass>;
using Sampler = DeviceObject<VkSampler, vkDestroySampler>;
using ShaderModule = DeviceObject<VkShaderModule, vkDestroyShaderModule>;

// The debug messenger, whose destroy function the instance hands out.
class DebugMessenger {
public:
    DebugMessenger() = default;
    // A non-null messenger needs a non-null destroy function, because reset() calls it without a
    // test of its own.
    DebugMessenger(VkInstance instance, VkDebugUtilsMessengerEXT messenger, PFN_vkDestroyDebugUtilsMessengerEXT destroy)
        : m_instance(instance), m_messenger(messenger), m_destroy(destroy)
    {
    }
    DebugMessenger(DebugMessenger &&other) noexcept
        : m_instance(other.m_instance),
          m_messenger(std::exchange(other.m_messenger, VkDebugUtilsMessengerEXT(VK_NULL_HANDLE))),
          m_destroy(other.m_destroy)
    {
    }
    DebugMessenger &operator=(DebugMessenger &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_instance = other.m_instance;
            m_messenger = std::exchange(other.m_messenger, VkDebugUtilsMessengerEXT(VK_NULL_HANDLE));
            m_destroy = other.m_destroy;
        }
        return *this;
    }
    DebugMessenger(const DebugMessenger &) = delete;
    DebugMessenger &operator=(const DebugMessenger &) = delete;
    ~DebugMessenger() { reset(); }

    void reset()
    {
        // A default-made messenger has a null m_destroy too; this test keeps that pointer from
        // being called.
        if (m_messenger != VK_NULL_HANDLE)
            m_destroy(m_instance, m_messenger, nullptr);
        m_messenger = VK_NULL_HANDLE;
    }

private:
    VkInstance m_instance = VK_NULL_HANDLE;
    VkDebugUtilsMessengerEXT m_messenger = VK_NULL_HANDLE;
    PFN_vkDestroyDebugUtilsMessengerEXT m_destroy = nullptr;
};
