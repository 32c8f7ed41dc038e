#include "Ifh32/Quorlin32/Client.h"
