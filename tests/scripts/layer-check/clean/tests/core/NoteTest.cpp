#include "tools/Tools.h"
#include "outside/ifhrun/Runner.h"
