// A stand-in for one of the suite's programs. It records how it was started
// and shows a window under the program's title until it is asked to close.
// Which program it plays follows from its own file name: copies (or links) of
// it under the tools' names share one standin.ini in their folder,
//
//   [Rigbox32]
//   Title=Rigbox_32
//   Log=Rigbox32.log
//   Window=0
//
// A missing Title is the file name; a missing Log is the file name & ".log";
// a relative Log lies in the program's folder. Window=0 plays a program
// without a window (a command such as ipconfig): it ends once it has recorded
// its arguments. KIT_STANDIN_LIFETIME_MS, when set, ends a windowed one after
// that many milliseconds, so the tests leave none behind.
#include "outside/argline/ArgumentLine.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    // Taken before QApplication, which removes the arguments it knows itself.
    const std::string arguments = kit::argumentLine(argc, argv);
    const QString started = QString::fromLocal8Bit(argv[0]);
    QApplication app(argc, argv);

    // The name it was started under counts, so a link plays its own part.
    const std::string name = QFileInfo(started).fileName().toStdString();
    const std::filesystem::path folder = (started.contains('/') ? QFileInfo(started).absolutePath()
                                                                : QCoreApplication::applicationDirPath())
                                             .toStdString();
    const std::filesystem::path config = folder / "standin.ini";
    const QString title = QString::fromStdString(
        kit::text::windows1252ToUtf8(kit::ini::read(config, name, "Title").value_or(name)));
    const std::filesystem::path log = folder / kit::ini::read(config, name, "Log").value_or(name + ".log");

    std::ofstream(log, std::ios::app | std::ios::binary) << arguments << '\n';
    if (kit::ini::read(config, name, "Window").value_or("1") == "0")
        return 0;

    QLabel window(title);
    window.setWindowTitle(title);
    window.resize(320, 80);
    window.show();
    bool valid = false;
    const int lifetime = qEnvironmentVariableIntValue("KIT_STANDIN_LIFETIME_MS", &valid);
    if (valid && lifetime >= 0)
        QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    return app.exec();
}
