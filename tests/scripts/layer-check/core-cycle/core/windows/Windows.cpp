#include "core/update/Update.h"
