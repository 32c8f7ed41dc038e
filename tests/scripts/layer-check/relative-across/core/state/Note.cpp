#include "../../interface/Panel.h"
