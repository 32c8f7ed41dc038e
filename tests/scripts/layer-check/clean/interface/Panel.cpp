#include "core/mainwindow/Form1.h"
#include <QtWidgets/QComboBox>
