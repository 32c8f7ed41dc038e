#include "Ifh32/Dravik32/Service.h"
