#include "core/state/Note.h"
#include <QMainWindow>
