/*
 * Defines the rules of the three runtime switches and checks a box against its rule. The box text
 * is parsed as a whole number in a StepRunner step, which reports a non-number in the rule's form.
 * A value that is not a number or is out of range is replaced by the rule's replacement and
 * announced in a box. The resulting value's meaning goes into the tooltip, and the value is
 * written to [Configuration] of the runtime INI.
 */
#include "interface/switches/RuntimeSwitch.h"

#include "common/errors/StepRunner.h"
#include "core/controls/ControlValue.h"
#include "core/state/Conversions.h"
#include "interface/apply/RuntimeIni.h"
#include "platform/prompt/Prompter.h"

#include <QComboBox>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace switches {

SwitchRule apiTrace()
{
    // highest 8 matches the nine meanings at indexes 0 to 8. check() looks the tooltip up with
    // meanings.at(value), so each rule needs highest + 1 meanings.
    return {u"APITrace"_s, 8, u"0"_s, u"Change API-Trace Value"_s, u"Ungültiger Wert wurde auf 0 gestetzt."_s,
            kit::errNrForm(u"APItrc_Value"_s), u"CORVANE Api Trace Value "_s,
            {u"Trace disabled"_s, u"User trace"_s, u"User trace + time stamp"_s,
             u"User trace + time stamp + process id (Win32)"_s, u"Function trace"_s,
             u"Function trace + time stamp"_s, u"Function trace + time stamp + timing"_s,
             u"Function trace + time stamp + timing + process id (Win32)"_s, u"Debug trace"_s}};
}

SwitchRule ifhTrace()
{
    return {u"IfhTrace"_s, 3, u"0"_s, u"Change IFH-Trace Value"_s, u"Ungültiger Wert wurde auf 0 gestetzt."_s,
            kit::numberForm(u" ; "_s), u"CORVANE Ifh Trace Value "_s,
            {u"Trace disabled"_s, u"Trace enabled"_s, u"Trace enabled"_s, u"Trace enabled"_s}};
}

SwitchRule retryComm()
{
    return {u"RetryComm"_s, 1, u"1"_s, u"Change RetryComm"_s, u"Ungültiger Wert wurde auf 1 gestetzt."_s,
            kit::errNrForm(u"Combo_RetryComm_Click"_s), u"CORVANE RetryComm Value "_s,
            {u"Retry disabled"_s, u"Retry enabled (1x)"_s}};
}

}

RuntimeSwitch::RuntimeSwitch(const Services& services, RuntimeIni& runtimeIni, QComboBox& box,
                             SwitchRule rule)
    : services_(services)
    , runtimeIni_(runtimeIni)
    , box_(box)
    , rule_(std::move(rule))
{
}

void RuntimeSwitch::check(const std::optional<kit::ValueOrigin>& origin)
{
    // Empty without an origin, so the message then names no source.
    const QString originLines = origin ? kit::originText(*origin) : QString();
    // The runtime reads whole numbers only: a fraction is no value of the
    // switch, and a valid value is written in its plain form ("03" as "3").
    bool valid = false;
    kit::StepRunner(services_.prompter, services_.trace).run(rule_.conversionForm, [this, &origin, &valid] {
        bool isNumber = false;
        // The text is trimmed before toInt: " 03 " gives 3, while "2.5" or an empty text fail.
        const int value = box_.currentText().trimmed().toInt(&isNumber);
        // With an origin the error carries it, so the report names the file and key the text came
        // from.
        if (!isNumber && origin)
            throw kit::ValueError {typeMismatch(), *origin};
        if (!isNumber)
            throw typeMismatch();
        // A throw leaves valid false, so a non-number is replaced and announced below as well.
        valid = value >= 0 && value <= rule_.highest;
        if (valid)
            setValue(box_, QString::number(value));
    });
    if (!valid) {
        setValue(box_, rule_.replacement);
        services_.prompter.message(rule_.message + originLines, kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation,
                                   rule_.messageTitle);
    }
    // After the check the text is a number from 0 to highest, so at() finds its meaning. For
    // example, IfhTrace 2 gives "CORVANE Ifh Trace Value 2 = Trace enabled".
    const int value = box_.currentText().toInt();
    box_.setToolTip(rule_.tooltipPrefix + QString::number(value) + u" = "_s + rule_.meanings.at(value));
    // Written on every check, even when the value did not change.
    runtimeIni_.writeConfiguration(rule_.key, box_.currentText());
}

}
