#pragma once

#include "tools/launchers/Prologue.h"
