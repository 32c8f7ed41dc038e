/*
 * Builds argument pieces from text split at plain spaces only and from values that are never
 * split. The open_ flag lets whatever follows without a space join the last piece, so text("-B=")
 * then value("a b") gives the one piece "-B=a b".
 */
#include "platform/process/CommandLine.h"

namespace kit {

CommandLine& CommandLine::text(const QString& text)
{
    for (const QChar c : text) {
        if (c == u' ') {
            open_ = false;
            continue;
        }
        if (!open_)
            pieces_.append(QString());
        open_ = true;
        pieces_.last() += c;
    }
    return *this;
}

CommandLine& CommandLine::value(const QString& value)
{
    if (value.isEmpty())
        return *this;
    if (!open_)
        pieces_.append(QString());
    open_ = true;
    pieces_.last() += value;
    return *this;
}

ProcessStart CommandLine::start(WindowStyle window) const
{
    ProcessStart request;
    request.window = window;
    if (!pieces_.isEmpty()) {
        request.program = pieces_.first();
        request.arguments = pieces_.mid(1);
    }
    return request;
}

}
