/*
 * Starts three desk programs by file name; each click goes through start, which runs the process
 * start inside a StepRunner, so a failing start is shown through the prompter in the description
 * form.
 */
#include "tools/launchers/DeskPrograms.h"

#include "common/errors/StepRunner.h"
#include "platform/process/CommandLine.h"

using namespace Qt::StringLiterals;

namespace quilmar {

DeskPrograms::DeskPrograms(kit::ProcessStarter& processes, kit::Prompter& prompter)
    : processes_(processes)
    , prompter_(prompter)
{
}

void DeskPrograms::ExtTimer_Click()
{
    start(u"Lumitak.exe"_s);
}

void DeskPrograms::Convert_Click()
{
    start(u"Zifferon.exe"_s);
}

void DeskPrograms::open_Munvale_Click()
{
    start(u"Munvale.exe"_s);
}

void DeskPrograms::start(const QString& program)
{
    kit::StepRunner(prompter_).run(kit::descriptionForm(),
                                   [&] { processes_.start(kit::CommandLine().text(program).start()); });
}

}
