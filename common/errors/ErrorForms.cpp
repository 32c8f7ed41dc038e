/*
 * Builds ErrorForm values whose text is a function from an AppError to the message shown. The text
 * builders are plain functions, and each form factory wraps one through textForm. Every form built
 * here keeps traceLine empty and keeps the default OkOnly style and empty title, except errNrForm,
 * which sets both.
 */
#include "common/errors/ErrorForms.h"

using namespace Qt::StringLiterals;

namespace kit {

namespace {

ErrorForm textForm(ErrorText text)
{
    ErrorForm form;
    form.text = std::move(text);
    return form;
}

}

QString errNrText(const kit::AppError& error)
{
    // With description "Disk full" and number 61 this gives "Disk full ErrNr: 61".
    return error.description + u" ErrNr: "_s + QString::number(error.number);
}

QString numberText(const kit::AppError& error, const QString& separator, const QString& labelSeparator, const QString& label)
{
    QString text = error.description + separator + QString::number(error.number);
    if (!label.isEmpty())
        text += labelSeparator + label;
    return text;
}

QString locationText(const kit::AppError& error, const QString& place)
{
    // The source literal holds two escaped backslashes, so the text reads "In: \\" followed by the
    // place.
    return error.description + u"\r\nIn: \\\\"_s + place;
}

ErrorForm descriptionForm()
{
    return textForm([](const kit::AppError& error) { return error.description; });
}

ErrorForm errNrForm(const QString& procedure)
{
    ErrorForm form = textForm(errNrText);
    form.style = kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation;
    form.title = procedure;
    return form;
}

ErrorForm numberForm(const QString& separator, const QString& labelSeparator, const QString& label)
{
    // The lambda captures by value, so the form stays usable after the caller's strings are gone.
    return textForm([=](const kit::AppError& error) { return numberText(error, separator, labelSeparator, label); });
}

ErrorForm locationForm(const QString& place)
{
    return textForm([=](const kit::AppError& error) { return locationText(error, place); });
}

}
