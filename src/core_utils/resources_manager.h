// The shared resources manager component: a persistent singleton with no behaviour of its own.
#pragma once

#include "core_utils/singleton.h"

namespace BrinUtils {

class ResourcesManager : public SingletonComponent<ResourcesManager> {
    REEF_COMPONENT(ResourcesManager)
};

}  // namespace BrinUtils
