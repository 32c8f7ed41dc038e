#include "outside/ifhrun/HandlerLibrary.h"
#include "outside/ifhrun/Runner.h"
#include "outside/ifhrun/Script.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// The runtime's side of an interface handler, scripted:
//
//   ifhrun [--library FILE] INI-FILE [SCRIPT-FILE]
//   ifhrun [--library FILE] INI-FILE -e STEP [-e STEP ...]
//
// Loads the handler (libQuorlin32.so beside this program unless FILE is
// given), starts it with the INI file, runs the steps of the script file, of
// the -e arguments or of standard input (Script.h), one result line each as
// soon as it is there, and shuts the handler down at the end.
namespace {

int usage()
{
    std::fprintf(stderr, "usage: ifhrun [--library FILE] INI-FILE [SCRIPT-FILE | -e STEP ...]\n");
    return 2;
}

void say(const std::string& line)
{
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Runs one script line; false when it is no step.
bool runLine(ifhrun::Runner& runner, const std::string& line)
{
    const ifhrun::ScriptLine parsed = ifhrun::parseScriptLine(line);
    if (!parsed.error.empty()) {
        say("error: " + parsed.error);
        return false;
    }
    if (parsed.step)
        say(runner.run(*parsed.step));
    return true;
}

}

int main(int argc, char** argv)
{
    std::filesystem::path library = ifhrun::defaultClientHandler();
    std::string iniFile;
    std::string scriptFile;
    std::vector<std::string> steps;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--library" && i + 1 < argc)
            library = argv[++i];
        else if (argument == "-e" && i + 1 < argc)
            steps.push_back(argv[++i]);
        else if (iniFile.empty() && !argument.starts_with("-"))
            iniFile = argument;
        else if (scriptFile.empty() && !argument.starts_with("-"))
            scriptFile = argument;
        else
            return usage();
    }
    if (iniFile.empty() || (!scriptFile.empty() && !steps.empty()))
        return usage();

    std::ifstream script;
    if (!scriptFile.empty()) {
        script.open(scriptFile);
        if (!script) {
            std::fprintf(stderr, "ifhrun: cannot read %s\n", scriptFile.c_str());
            return 1;
        }
    }
    ifhrun::HandlerLibrary handler;
    if (!handler.load(library)) {
        std::fprintf(stderr, "ifhrun: %s\n", handler.error().c_str());
        return 1;
    }

    ifhrun::Runner runner(handler.entries());
    say(runner.startup(iniFile));
    bool allSteps = true;
    if (!steps.empty()) {
        for (const std::string& step : steps)
            allSteps = runLine(runner, step) && allSteps;
    } else {
        std::istream& in = scriptFile.empty() ? std::cin : script;
        std::string line;
        while (std::getline(in, line))
            allSteps = runLine(runner, line) && allSteps;
    }
    say(runner.shutdown());
    return allSteps ? 0 : 1;
}
