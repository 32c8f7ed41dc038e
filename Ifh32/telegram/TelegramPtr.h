#pragma once

#include "Ifh32/telegram/Telegram.h"

#include <memory>

namespace ifh {

struct TelegramFree {
    void operator()(Telegram* tm) const { tmFree(tm); }
};

// A telegram freed when its owner goes.
using TelegramPtr = std::unique_ptr<Telegram, TelegramFree>;

}
