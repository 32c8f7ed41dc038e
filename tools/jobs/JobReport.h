#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kit {
class FileOperations;
}

namespace quilmar {

// The reports of the control-unit jobs (fg_output.txt, PH_output.txt): text
// files in the program folder, written anew each time and shown in the editor.
class JobReport {
public:
    // show opens a file, named by its full path, in the editor.
    JobReport(kit::FileOperations& files, QString programFolder, std::function<void(const QString&)> show);

    // Writes the lines, each ended by CR LF, and one more CR LF after the
    // last; then shows the file. Failures throw kit::AppError.
    void write(const QString& fileName, const QStringList& lines);

private:
    kit::FileOperations& files_;
    QString programFolder_;
    std::function<void(const QString&)> show_;
};

}
