#include "tools/Tools.h"
