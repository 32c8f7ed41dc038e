#include "Ifh32/telegram/Telegram.h"
#include "abi/ServiceApi.h"
#include "platform/ini/IniFile.h"
