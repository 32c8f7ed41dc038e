#include "interface/Panel.h"
#include "core/state/Note.h"
