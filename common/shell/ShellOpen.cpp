#include "common/shell/ShellOpen.h"

using namespace Qt::StringLiterals;

namespace kit {

namespace {

bool openOrSay(ShellOpener& shell, Prompter& prompter, const QUrl& url, const QString& shown, const QString& kind)
{
    if (shell.open(url))
        return true;
    prompter.message(u"Für "_s + shown + u" wurde kein Programm gefunden, das "_s + kind + u" öffnen kann."_s,
                     BoxStyle::OkOnly + BoxStyle::Critical, QString());
    return false;
}

}

bool OpenDocument(ShellOpener& shell, Prompter& prompter, const PathMapper& paths, const QString& document)
{
    const std::string native = paths.toNative(document.toStdString()).string();
    return openOrSay(shell, prompter, QUrl::fromLocalFile(QString::fromStdString(native)), document, u"die Datei"_s);
}

bool OpenAddress(ShellOpener& shell, Prompter& prompter, const QUrl& address)
{
    // A mail is named by its recipient; its subject and text would only bury it.
    const QString shown = address.scheme() == u"mailto"_s ? address.toDisplayString(QUrl::RemoveQuery)
                                                          : address.toDisplayString();
    return openOrSay(shell, prompter, address, shown, u"die Adresse"_s);
}

}
