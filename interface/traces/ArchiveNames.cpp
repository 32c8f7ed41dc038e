/*
 * Builds and checks the names of trace archive folders and the texts of their boxes. archiveBase
 * and acceptableName share one list of forbidden characters and one control-character test, so a
 * generated base is cleaned of exactly the characters a typed name is refused for.
 */
#include "interface/traces/ArchiveNames.h"

#include "platform/text/Regional.h"

using namespace Qt::StringLiterals;

namespace quilmar::archive {

namespace {

const QString forbidden = u"/\\:*?\"<>|"_s;
const QString specialCharacters = u"Keine Sonderzeichen wie: / \\ * ? \" < > | eingeben"_s;

bool isControl(QChar c)
{
    // Below 0x20 covers tab, CR and LF. The category adds the remaining control characters, such
    // as DEL.
    return c.unicode() < 0x20 || c.category() == QChar::Other_Control;
}

}

QString archiveBase(const QString& user, const QDateTime& moment)
{
    const QString date = kit::text::shortDateText(moment.date());
    const QString time = kit::text::timeText(moment.time());
    // Example: user "user", date "05.03.24" and time "14:35:07" give "user_05.03.24_14-35".
    QString base = user + u'_' + date + u'_' + time.left(2) + u'-' + time.mid(3, 2);
    // Each forbidden character is replaced in place by '-', so the base keeps its length.
    for (QChar& c : base) {
        if (forbidden.contains(c) || isControl(c))
            c = u'-';
    }
    return base;
}

bool acceptableName(const QString& name)
{
    // ".." is refused anywhere in the name, also inside "a..b".
    if (name.contains(u".."_s))
        return false;
    // An empty name passes this check.
    for (const QChar c : name) {
        if (forbidden.contains(c) || isControl(c))
            return false;
    }
    return true;
}

QString folderPrompt(const QString& traceFolder)
{
    return u"Zielordner unter "_s + traceFolder + u" eingeben:\n\r"_s + specialCharacters;
}

QString descriptionPrompt()
{
    return u"Kurze Fehlerbeschreibung eingeben!\n\r"_s + specialCharacters;
}

QString refusedNameText(const QString& name)
{
    return u"\""_s + name + u"\" kann nicht als Name im Trace-Ordner verwendet werden.\n\r"_s
        + u"Keine Sonderzeichen wie: / \\ * ? \" < > | : und kein .. eingeben."_s;
}

}
