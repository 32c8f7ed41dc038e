#include "Ifh32/telegram/IfhCall.h"
