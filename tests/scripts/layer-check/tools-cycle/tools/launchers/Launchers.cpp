#include "tools/flash/Options.h"
