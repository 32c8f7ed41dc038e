#pragma once

#include "Ifh32/Dravik32/ServiceApi.h"
#include "Ifh32/Dravik32/ServiceConfig.h"

namespace ifh {

// Fills every field of the descriptor but the callbacks.
void describeService(const ServiceConfig& config, ServiceDescriptor& descriptor);

}
