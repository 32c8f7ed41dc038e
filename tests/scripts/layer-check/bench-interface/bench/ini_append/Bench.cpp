#include "interface/Panel.h"
