#include "core/windows/Windows.h"
