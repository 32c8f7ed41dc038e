#include "common/trace/TraceWriter.h"

#include "common/trace/GeneralDate.h"
#include "platform/text/QtWindows1252.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

using namespace Qt::StringLiterals;

namespace kit {

TraceWriter::TraceWriter(std::filesystem::path folder, Clock now)
    : folder_(std::move(folder))
    , now_(std::move(now))
{
}

std::filesystem::path TraceWriter::traceFile(int number) const
{
    return folder_ / ("Quilmar" + std::to_string(number) + ".trc");
}

void TraceWriter::WriteTrace(int number, const QString& text)
{
    const std::string line = kit::text::toWindows1252(generalDateText(now_()) + u": "_s + text + u"\r\n"_s);
    // One write in append mode: the line lands whole at the end, even when
    // another program appends to the same file.
    const int fd = ::open(traceFile(number).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

}
