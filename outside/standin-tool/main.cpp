// A stand-in for one of the suite's window programs. It records how it was
// started and shows a window under the program's title until it is asked to
// close. Which program it plays follows from its own file name: copies (or
// links) of it under the tools' names share one standin.ini in their folder,
//
//   [Rigbox32]
//   Title=Rigbox_32
//   Log=Rigbox32.log
//
// A missing Title is the file name; a missing Log is the file name & ".log";
// a relative Log lies in the program's folder.
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStringList>

#include <filesystem>
#include <fstream>

namespace {

// One line per start: every argument in double quotes, separated by one
// blank, with backslash, quote, CR, LF and TAB escaped, so no argument can
// run into the next or into the next line.
std::string argumentLine(const QStringList& arguments)
{
    std::string line;
    for (const QString& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += '"';
        for (char c : argument.toStdString()) {
            switch (c) {
            case '\\': line += "\\\\"; break;
            case '"': line += "\\\""; break;
            case '\r': line += "\\r"; break;
            case '\n': line += "\\n"; break;
            case '\t': line += "\\t"; break;
            default: line += c;
            }
        }
        line += '"';
    }
    return line;
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();

    // The name it was started under counts, so a link plays its own part.
    const QString started = arguments.takeFirst();
    const QString name = QFileInfo(started).fileName();
    const std::filesystem::path folder = (started.contains('/') ? QFileInfo(started).absolutePath()
                                                                : QCoreApplication::applicationDirPath())
                                             .toStdString();
    const std::filesystem::path config = folder / "standin.ini";
    const std::string title = kit::ini::read(config, name.toStdString(), "Title").value_or(name.toStdString());
    const std::filesystem::path log
        = folder / kit::ini::read(config, name.toStdString(), "Log").value_or(name.toStdString() + ".log");

    {
        std::ofstream out(log, std::ios::app | std::ios::binary);
        out << argumentLine(arguments) << '\n';
    }

    QLabel window(QString::fromStdString(title));
    window.setWindowTitle(QString::fromStdString(title));
    window.resize(320, 80);
    window.show();
    return app.exec();
}
