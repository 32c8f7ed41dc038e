#include "messenger/Guard.h"

#include "platform/error/AppError.h"

#include <exception>

namespace munvale {

bool guarded(kit::Prompter& prompter, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const kit::AppError& error) {
        prompter.message(error.description, kit::BoxStyle::OkOnly, {});
    } catch (const std::exception& error) {
        prompter.message(QString::fromLocal8Bit(error.what()), kit::BoxStyle::OkOnly, {});
    }
    return false;
}

}
