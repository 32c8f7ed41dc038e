/*
 * Stores notes as single INI values. A one-line note that does not start with the marker is stored
 * as it is. Any other note gets the marker and backslash escapes for backslash, newline and
 * carriage return. noteFromValue undoes this, and fitsWindows1252 tells whether a text survives
 * the Windows-1252 round trip.
 */
#include "core/runtimeerrors/UserNote.h"

#include "platform/ini/IniFile.h"
#include "platform/text/QtWindows1252.h"

using namespace Qt::StringLiterals;

using kit::text::fromWindows1252;
using kit::text::toWindows1252;

namespace quilmar {

namespace {

const QString marker = u"\\:"_s;

QString escaped(const QString& note)
{
    QString text;
    for (const QChar c : note) {
        if (c == u'\\')
            text += u"\\\\"_s;
        else if (c == u'\n')
            text += u"\\n"_s;
        else if (c == u'\r')
            text += u"\\r"_s;
        else
            text += c;
    }
    return text;
}

// An escape that is none of the three stands for itself.
QString unescaped(const QString& text)
{
    QString note;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        // Example: "a\nb", as text with a backslash and n, reads back as "a", a newline, then "b".
        if (c == u'\\' && (next == u'\\' || next == u'n' || next == u'r')) {
            note += next == u'n' ? u'\n' : next == u'r' ? u'\r' : u'\\';
            ++i;
        } else {
            note += c;
        }
    }
    return note;
}

}

QString noteValue(const QString& note)
{
    const bool oneLine = !note.contains(u'\n') && !note.contains(u'\r');
    // A one-line note that starts with "\:" still gets the marker, so reading it back keeps its
    // own "\:". For example, "\:x" is stored as "\:\\:x".
    const QString value = oneLine && !note.startsWith(marker) ? note : marker + escaped(note);
    return fromWindows1252(kit::ini::protectedValue(toWindows1252(value)));
}

QString noteFromValue(const QString& value)
{
    return value.startsWith(marker) ? unescaped(value.mid(marker.size())) : value;
}

bool fitsWindows1252(const QString& text)
{
    // A text with characters outside the code page changes in the round trip, so it gives false.
    return fromWindows1252(toWindows1252(text)) == text;
}

}
