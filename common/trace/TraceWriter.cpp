#include "common/trace/TraceWriter.h"

#include "common/trace/GeneralDate.h"
#include "platform/text/QtWindows1252.h"

#include <QFile>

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
    const QString line = generalDateText(now_()) + u": "_s + text + u"\r\n"_s;
    QFile file(traceFile(number));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QByteArray::fromStdString(kit::text::toWindows1252(line)));
}

}
