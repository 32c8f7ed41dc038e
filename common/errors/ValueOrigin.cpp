#include "common/errors/ValueOrigin.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kit {

QString originText(const ValueOrigin& origin)
{
    return u"\n\r\n\rDatei: "_s + origin.file + u"\n\rAbschnitt: ["_s + origin.section + u"]\n\rSchlüssel: "_s
           + origin.key + u"\n\rGefundener Wert: \""_s + origin.value + u"\""_s;
}

ErrorForm withOrigin(ErrorForm form, const ValueOrigin& origin)
{
    form.text = [text = std::move(form.text), origin](const kit::AppError& error) {
        return text(error) + originText(origin);
    };
    return form;
}

ErrorForm withPendingOrigin(ErrorForm form, const std::optional<ValueOrigin>& pending)
{
    form.text = [text = std::move(form.text), &pending](const kit::AppError& error) {
        return pending ? text(error) + originText(*pending) : text(error);
    };
    return form;
}

}
