/*
 * Edits the vehicle identification number held in the access unit as one sequence: read it, ask
 * whether to change it, ask for the new number, write it and read it back. The reads run through
 * command.read and the write through command.write, so only the reads are retried after a failure.
 * Each step returns as soon as its optional is empty. A failed read goes to reportProblem, which
 * shows the status that readNumber left in JobStatus and then asks the unit for its init code.
 */
#include "tools/jobs/IdentificationNumber.h"

#include "core/pointer/MousePointer.h"
#include "core/state/ProgramState.h"
#include "core/windowframe/MainWindowFrame.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"
#include "tools/jobs/JobCommand.h"
#include "tools/jobs/UserInput.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString okay = u"OKAY"_s;
const QString accessUnit = u"CAS"_s;
// Line breaks in the texts of this command: LF, then CR.
const QString lineBreak = u"\n\r"_s;
// The init code of an access control unit that is locked.
const QString lockedCode = u"AA.AA.AA"_s;

}

IdentificationNumber::IdentificationNumber(const JobServices& services)
    : services_(services)
{
}

void IdentificationNumber::LFGNR1_Click()
{
    kit::Prompter& prompter = services_.prompter;
    JobCommand command(services_);
    setHourglass();
    // prepare closes the other programs and waits; the command ends here when the window was
    // unloaded meanwhile.
    if (!command.prepare())
        return;
    const std::optional<NumberRead> first = command.read([&] { return readNumber(command); });
    // No value: the read failed twice or the window was unloaded; the step runner has already
    // shown any failure.
    if (!first)
        return;
    if (!first->okay) {
        reportProblem(command);
        return;
    }
    // An OKAY read with an empty number gets its own box instead of the change question.
    if (first->number.isEmpty()) {
        prompter.message(u"Keine Fahrgestellnummer ausgelesen!!"_s, kit::BoxStyle::OkOnly, QString());
        return;
    }
    const int change = prompter.message(u"Soll die Ausgelesene Fahrgestellnummer:"_s + lineBreak + first->number
                                            + lineBreak + u"geändert werden?"_s,
                                        kit::BoxStyle::YesNo, QString());
    // The stopped check comes first, so nothing more happens after the window was unloaded during
    // the box; only Yes goes on.
    if (command.stopped() || change != kit::BoxButton::Yes)
        return;
    const std::optional<QString> number = askNumber(first->number);
    if (!number)
        return;

    const std::optional<QString> written = command.write([&] {
        command.job(accessUnit, u"steuern_fahrgestellnummer"_s, *number, QString());
        return command.status();
    });
    if (!written)
        return;
    // The write's status replaces the one left by the first read.
    services_.state.JobStatus = *written;
    // A non-OKAY write is shown but does not end the command: the number is still read back, so
    // the user sees what the unit now holds.
    if (*written != okay) {
        prompter.message(*written, kit::BoxStyle::OkOnly, QString());
        if (command.stopped())
            return;
    }

    const std::optional<NumberRead> back = command.read([&] { return readNumber(command); });
    if (!back)
        return;
    if (!back->okay) {
        reportProblem(command);
        return;
    }
    // Set back before the final box; the destructor would also do it, but only after the box.
    setDefaultPointer();
    prompter.message(u"Fahrgestellnummer im CAS ist jetzt: "_s + back->number, kit::BoxStyle::OkOnly, QString());
}

IdentificationNumber::NumberRead IdentificationNumber::readNumber(JobCommand& command)
{
    command.job(accessUnit, u"status_fahrgestellnummer"_s, QString(), QString());
    services_.state.JobStatus = command.status();
    NumberRead read;
    // The comparison is exact, so any other status text, even with extra spaces, counts as
    // failure.
    read.okay = services_.state.JobStatus == okay;
    if (read.okay)
        read.number = command.result(u"FGNUMMER"_s, 1);
    return read;
}

std::optional<QString> IdentificationNumber::askNumber(const QString& readNumber)
{
    kit::Prompter& prompter = services_.prompter;
    for (;;) {
        const QString typed = prompter.input(u"Fahrgestellnummer ändern und bestätigen."_s,
                                             u"Fahrgestellnummer ändern."_s, readNumber);
        // Checked right after the input box, before the typed text is used.
        if (services_.frame.isUnloaded())
            return std::nullopt;
        // An empty text counts as cancelling; the user is told and no number is returned.
        if (typed.isEmpty()) {
            showCancelled(prompter);
            return std::nullopt;
        }
        const QString number = kit::text::upperCase(typed);
        if (isIdentificationNumber(number))
            return number;
        // Length is tested first: a 16-character text gets the length text, and a 17-character
        // text that isIdentificationNumber refuses gets the character text.
        prompter.message(number.size() != 17 ? u"Fahrgestellnummer falsche länge"_s
                                             : u"Fahrgestellnummer darf nur Buchstaben und Ziffern enthalten!"_s,
                         kit::BoxStyle::OkOnly, QString());
        if (services_.frame.isUnloaded())
            return std::nullopt;
    }
}

void IdentificationNumber::reportProblem(JobCommand& command)
{
    services_.prompter.message(u"Probleme bei Job Ausführung!!: "_s + lineBreak + services_.state.JobStatus,
                               kit::BoxStyle::OkOnly, QString());
    // Ends after the box when the window was unloaded, so no further job reaches the unit.
    if (command.stopped())
        return;
    // A read step, so it is retried once on a fresh interface.
    const std::optional<QString> code = command.read([&] {
        command.job(accessUnit, u"status_cas_init_kennung"_s, QString(), QString());
        return command.result(u"cas_init"_s, 1);
    });
    // Only this exact code gets the lock message; any other code, or a failed read, ends silently
    // after the status box.
    if (code && *code == lockedCode) {
        services_.prompter.message(u"Steuergerät ist bereits gesperrt und und muß mit der PAF: PPPfgnr.paf geflasht werden,"_s
                                       + lineBreak + u"anschließend kann die FG-Nummer geändert werden"_s + lineBreak
                                       + u"und dann muß das CAS wieder mit dem aktuellen PAF geflasht werden."_s,
                                   kit::BoxStyle::OkOnly, QString());
    }
}

}
