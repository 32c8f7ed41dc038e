#pragma once

#include "platform/error/AppError.h"
#include "platform/prompt/Prompter.h"

#include <QString>

#include <functional>

namespace kit {

using ErrorText = std::function<QString(const kit::AppError&)>;

// How a command shows a failure: the box's text, style and title, and for the
// commands that log their failures, the line they write to trace file 2.
struct ErrorForm {
    ErrorText text;
    int style = kit::BoxStyle::OkOnly;
    QString title; // empty: the program's title
    ErrorText traceLine;
};

// description + " ErrNr: " + number
QString errNrText(const kit::AppError& error);

// description + separator ("; " or " ; ") + number; with a label (window and
// procedure name), then the label separator and the label.
QString numberText(const kit::AppError& error, const QString& separator, const QString& labelSeparator = {}, const QString& label = {});

// description + CR LF + "In: \\" + place, where place is module "\" procedure
// as the message names it, e.g. "mod_quilmar\Multibatch_Start".
QString locationText(const kit::AppError& error, const QString& place);

// The description alone, OK button.
ErrorForm descriptionForm();

// errNrText, exclamation icon and OK, titled with the procedure's name.
ErrorForm errNrForm(const QString& procedure);

// numberText, OK button.
ErrorForm numberForm(const QString& separator, const QString& labelSeparator = {}, const QString& label = {});

// locationText, OK button.
ErrorForm locationForm(const QString& place);

}
