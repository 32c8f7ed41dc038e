/*
 * Runs the jobs of one command. prepare readies the environment, and read and write hand their
 * steps to run. run opens the job interface when needed, runs the step under StepRunner, and on
 * failure closes the interface and tries again up to the allowed count. open_ records whether
 * ApiInit was called, so ApiEnd is called once per opening.
 */
#include "tools/jobs/JobCommand.h"

#include "common/errors/StepRunner.h"
#include "core/api/JobInterface.h"
#include "core/helpers/WaitSeconds.h"
#include "core/pointer/MousePointer.h"
#include "core/windowframe/MainWindowFrame.h"

using namespace Qt::StringLiterals;

namespace quilmar {

JobCommand::JobCommand(const JobServices& services)
    : services_(services)
{
}

JobCommand::~JobCommand()
{
    // Closes whatever the command opened, so the interface never outlives the command.
    close();
    setDefaultPointer();
}

bool JobCommand::prepare()
{
    services_.closeToolWindows();
    WaitSeconds(services_.clock, 1);
    if (stopped())
        return false;
    services_.fixComPort();
    return !stopped();
}

bool JobCommand::stopped() const
{
    return services_.frame.isUnloaded();
}

void JobCommand::run(const std::function<void()>& step, int tries)
{
    for (int tried = 1;; ++tried) {
        const bool done = kit::StepRunner(services_.prompter).run(kit::descriptionForm(), [&] {
            // The opening runs inside the step runner, so a failing ApiInit counts as a failed try
            // like a failing job.
            if (!open_) {
                services_.jobs.ApiInit();
                open_ = true;
            }
            step();
        });
        if (done)
            return;
        // Closing after a failure makes the next try open afresh: a read fails, closes, reopens on
        // its second try, and returns no value if that fails too.
        close();
        setDefaultPointer();
        if (tried == tries || stopped())
            return;
    }
}

void JobCommand::job(const QString& description, const QString& job, const QString& argument, const QString& filter)
{
    services_.jobs.ApiJob(description, job, argument, filter);
}

QString JobCommand::result(const QString& name, int set)
{
    QString text;
    services_.jobs.ApiResultText(text, name, set, QString());
    return text;
}

QString JobCommand::status()
{
    return result(u"JOB_STATUS"_s, 1);
}

QString JobCommand::errorText()
{
    return services_.jobs.ApiErrorText();
}

void JobCommand::close()
{
    if (!open_)
        return;
    // Cleared before ApiEnd, so later closes, including the destructor's, do nothing.
    open_ = false;
    services_.jobs.ApiEnd();
}

}
