/*
 * Releases or renews the network address by starting the configured ipconfig program with one
 * switch, minimized, inside a StepRunner.
 */
#include "tools/launchers/DhcpCommands.h"

#include "common/errors/StepRunner.h"
#include "platform/process/CommandLine.h"
#include "tools/prologue/DefaultPointerAtEnd.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

DhcpCommands::DhcpCommands(kit::ProcessStarter& processes, kit::Prompter& prompter, std::function<QString()> ipconfig)
    : processes_(processes)
    , prompter_(prompter)
    , ipconfig_(std::move(ipconfig))
{
}

void DhcpCommands::DHCPLOGOFF_Click()
{
    run(u" /Release"_s);
}

void DhcpCommands::DHCPLOGON_Click()
{
    run(u" /Renew"_s);
}

void DhcpCommands::run(const QString& switchText)
{
    // The hourglass is set before the step; the DefaultPointerAtEnd inside it resets the pointer
    // when the step ends, also when the start throws.
    setHourglass();
    kit::StepRunner(prompter_).run(kit::descriptionForm(), [&] {
        const DefaultPointerAtEnd pointer;
        // ipconfig_ is called here, so a changed configuration takes effect at the next click.
        processes_.start(kit::CommandLine().value(ipconfig_()).text(switchText).start(kit::WindowStyle::MinimizedFocus));
    });
}

}
