#pragma once

#include <QDateTime>
#include <QString>

#include <filesystem>
#include <functional>

namespace kit {

// Quilmar's trace files Quilmar1.trc and Quilmar2.trc in the program folder.
class TraceWriter {
public:
    using Clock = std::function<QDateTime()>;

    explicit TraceWriter(std::filesystem::path folder, Clock now = [] { return QDateTime::currentDateTime(); });

    // Appends "<general date>: <text>" and CR LF to trace file <number>,
    // creating it when missing. A line that cannot be written is dropped: a
    // trace never breaks the command that writes it.
    void WriteTrace(int number, const QString& text);

    std::filesystem::path traceFile(int number) const;

private:
    std::filesystem::path folder_;
    Clock now_;
};

}
