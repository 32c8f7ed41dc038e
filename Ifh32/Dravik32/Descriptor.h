#pragma once

#include "abi/ServiceApi.h"
#include "Ifh32/Dravik32/ServiceConfig.h"

namespace ifh {

// Fills every field of the descriptor but the callbacks.
void describeService(const ServiceConfig& config, ServiceDescriptor& descriptor);

}
