#include "core/mainwindow/Form1.h"
