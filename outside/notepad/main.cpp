// A stand-in for Windows' notepad.exe, the editor Quilmar starts by default.
// It appends how it was started to "<its own file name>.log" beside itself,
// then hands its arguments to the desktop's editor: the program that the
// machine configuration names under [System] TextEditor (xdg-open on the
// demo). Without one it only records, as on a test machine. Where the
// desktop's editor cannot be started or cannot open the file, the stand-in
// shows the file in a window of its own, as the editor it stands for would.
#include "outside/argline/ArgumentLine.h"
#include "outside/notepad/HandOff.h"
#include "outside/notepad/TextWindow.h"
#include "platform/machine/MachineConfig.h"
#include "platform/prompt/GermanQtTexts.h"
#include "platform/prompt/QtPrompter.h"

#include <QApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool record(const std::filesystem::path& log, const std::string& line)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Several starts at once each keep their line whole.
    ::flock(fd, LOCK_EX);
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0)
            break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return written == line.size();
}

// Notepad takes the rest of its command line as one file name.
std::string fileName(const std::vector<std::string>& arguments)
{
    std::string name;
    for (const std::string& argument : arguments)
        name += (name.empty() ? "" : " ") + argument;
    return name;
}

}

int main(int argc, char** argv)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path log = self.parent_path() / (self.filename().string() + ".log");
    if (error || !record(log, kit::argumentLine(argc, argv) + '\n')) {
        std::perror(log.c_str());
        return 2;
    }

    const std::string editor = kit::machineSetting("System", "TextEditor");
    if (editor.empty())
        return 0;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::ostringstream failure;
    if (kit::notepad::handOff(editor, arguments, failure))
        return 0;
    std::cerr << self.filename().string() << ": " << failure.str();

    QApplication app(argc, argv);
    kit::loadGermanQtTexts(app);
    kit::QtPrompter prompter;
    kit::notepad::TextWindow window(fileName(arguments), prompter);
    if (!window.load())
        return 1;
    window.show();
    return app.exec();
}
