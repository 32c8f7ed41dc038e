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
// a relative Log lies in the program's folder. A program that records the day
// it ran, as the updater does, names the INI file (relative: in its folder),
// section and key, and writes today's date there as dd.mm.yyyy:
//
//   [Pendrel.exe]
//   DateFile=update.ris
//   DateSection=Setup
//   DateKey=LastChecked
//
// Exit=1 ends it right after that, without a window (a command such as
// ipconfig). KIT_STANDIN_LIFETIME_MS, when set, ends a windowed one after that
// many milliseconds, so the tests leave none behind.
#include "outside/argline/ArgumentLine.h"
#include "outside/standin-window/StandinWindow.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>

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

    const auto dateFile = kit::ini::read(config, name, "DateFile");
    const auto dateSection = kit::ini::read(config, name, "DateSection");
    const auto dateKey = kit::ini::read(config, name, "DateKey");
    if (dateFile && dateSection && dateKey) {
        const std::string today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        kit::ini::write(folder / *dateFile, *dateSection, *dateKey, today);
    }
    if (kit::ini::read(config, name, "Exit") == "1")
        return 0;

    return kit::standin::runWindow(app, title);
}
