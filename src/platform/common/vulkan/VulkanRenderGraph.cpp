#include "VulkanRenderGraph.h"
