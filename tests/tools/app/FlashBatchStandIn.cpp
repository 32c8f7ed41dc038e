// The flash tool in an unattended batch run, for the multi-flash end-to-end
// test: logs its argument list beside itself (<name>.log), finds the control
// file that -BATCH= names (the path without ".CTL", mapped through the drive
// map), writes its protocol <path>.prt after KIT_FLASH_PROTOCOL_MS, then
// removes the control file after KIT_FLASH_GAP_MS and ends. The result is the
// fatal one when the control file's procedure file MF_PABD names FATAL.
#include "outside/argline/ArgumentLine.h"
#include "platform/ini/IniFile.h"
#include "platform/paths/PathMapper.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

int milliseconds(const char* variable, int fallback)
{
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : fallback;
}

}

int main(int argc, char** argv)
{
    const std::filesystem::path self = std::filesystem::absolute(argv[0]);
    std::ofstream(self.string() + ".log", std::ios::app | std::ios::binary) << kit::argumentLine(argc, argv) << '\n';

    std::string batch;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.rfind("-BATCH=", 0) == 0)
            batch = argument.substr(7);
    }
    if (batch.empty())
        return 1;
    const kit::PathMapper paths = kit::PathMapper::fromMachineConfig();
    const std::filesystem::path control = paths.toNative(batch + ".CTL");
    const std::string procedure = kit::ini::read(control, "MULTIFLASH", "MF_PABD").value_or("");
    const bool fatal = procedure.find("FATAL") != std::string::npos;

    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds("KIT_FLASH_PROTOCOL_MS", 1500)));
    std::ofstream(paths.toNative(batch + ".prt"), std::ios::binary)
        << "[MULTIFLASH]\r\nERG=" << (fatal ? "Programmierung n.i.O. fataler Fehler" : "Programmierung i.O.") << "\r\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds("KIT_FLASH_GAP_MS", 500)));
    std::filesystem::remove(control);
    return 0;
}
