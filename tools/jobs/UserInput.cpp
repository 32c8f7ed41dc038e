/*
 * Checks the text a user types before it goes into a job argument, and shows the cancel message;
 * each check is a plain predicate on the text.
 */
#include "tools/jobs/UserInput.h"

#include "platform/prompt/Prompter.h"
#include "platform/text/QtWindows1252.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// Only ASCII letters and digits pass, so umlauts and other Unicode letters fail; empty text fails
// too.
bool lettersAndDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    });
}

}

bool isSeries(const QString& text)
{
    return !text.isEmpty() && kit::text::notInWindows1252(text).isEmpty()
        && std::none_of(text.begin(), text.end(), [](QChar c) {
               return c == u';' || c == u'"' || c == u'\'' || c.category() == QChar::Other_Control;
           });
}

bool isIdentificationNumber(const QString& text)
{
    // "ABC12345678901234" passes; 16 or 18 characters, or a hyphen anywhere, fail.
    return text.size() == 17 && lettersAndDigits(text);
}

bool isIntegrationLevel(const QString& text)
{
    // Empty text passes.
    return !text.contains(u';');
}

void showCancelled(kit::Prompter& prompter)
{
    prompter.message(u"Vorgang wurde vom Benutzer abgebrochen!"_s, kit::BoxStyle::OkOnly + kit::BoxStyle::Critical,
                     QString());
}

}
