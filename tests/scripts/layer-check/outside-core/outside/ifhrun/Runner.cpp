#include "core/state/Note.h"
