#include "Note.h"
#include "../state/Note.h"
#include "platform/ini/IniFile.h"
#include <common/trace/TraceWriter.h>
#include <QString>
#include <QtCore/QString>
