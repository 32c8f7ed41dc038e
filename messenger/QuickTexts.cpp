/*
 * Reads and stores the quick texts in messenger.ini's msg_Text section, one key per button index
 * from 0 to Count-1. assign first checks that the text fits Windows-1252. It then asks for a
 * 1-based button number until it gets one in range or the user gives up, and writes the text
 * flattened to one line.
 */
#include "messenger/QuickTexts.h"

#include "platform/text/QtWindows1252.h"

#include <QRegularExpression>

#include <utility>

using namespace Qt::StringLiterals;

namespace munvale {

namespace {

QString key(int index)
{
    // Index 0 gives key Command20, so each key ends with the 0-based button index.
    return u"Command2"_s + QString::number(index);
}

QString oneLine(const QString& text)
{
    // Two-character breaks are matched before single ones, so "a\r\nb" becomes "a b" with one
    // blank, not two.
    static const QRegularExpression lineBreak(u"\r\n|\n\r|\r|\n"_s);
    return QString(text).replace(lineBreak, u" "_s);
}

}

QuickTexts::QuickTexts(kit::IniAccess& ini, kit::Prompter& prompter, QString messengerIni)
    : ini_(ini)
    , prompter_(prompter)
    , messengerIni_(std::move(messengerIni))
{
}

QString QuickTexts::text(int index)
{
    return ini_.ReadIni(u"msg_Text"_s, key(index), messengerIni_);
}

QString QuickTexts::caption(const QString& text)
{
    return text.left(10);
}

QString QuickTexts::tooltip(int index, const QString& text)
{
    return u"Button "_s + QString::number(index + 1) + u": "_s + text;
}

int QuickTexts::assign(const QString& text)
{
    // This check runs before the button question, so the user is never asked where to put a text
    // that cannot be stored.
    const QString unstorable = kit::text::namedNotInWindows1252(text);
    if (!unstorable.isEmpty()) {
        prompter_.message(u"Diese Zeichen können nicht gespeichert werden: "_s + unstorable,
            kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, {});
        return -1;
    }
    for (;;) {
        const QString answer = prompter_.input(u"Auf welchen Button (1-4) soll der Text aus dem Eingabefeld gelegt werden?"_s,
            u"Freie Text Zuordnung!"_s, u"1"_s);
        if (answer.isEmpty())
            return -1;
        // Only a whole number names a button; anything else is out of range.
        bool number = false;
        // An input of "3" gives index 2, while "0", "5" or "x" lead to the retry box.
        const int index = answer.trimmed().toInt(&number) - 1;
        if (number && index >= 0 && index < Count) {
            ini_.WriteIni(u"msg_Text"_s, key(index), oneLine(text), messengerIni_);
            return index;
        }
        if (prompter_.message(u"Bitte geben Sie einen Wert zwischen 1 und 4 ein."_s, kit::BoxStyle::OkCancel, {}) != kit::BoxButton::Ok)
            return -1;
    }
}

}
