#include "common/shell/ShellOpen.h"

using namespace Qt::StringLiterals;

namespace kit {

namespace {

// The box comes at once where no program could be asked, or later, where the
// desktop's opener took the hand-off and then found no program.
bool openOrSay(ShellOpener& shell, Prompter& prompter, const QUrl& url, const QString& shown, const QString& kind)
{
    const auto say = [&prompter, text = u"Für "_s + shown + u" wurde kein Programm gefunden, das "_s + kind
                                            + u" öffnen kann."_s] {
        prompter.message(text, BoxStyle::OkOnly + BoxStyle::Critical, QString());
    };
    if (shell.open(url, say))
        return true;
    say();
    return false;
}

}

bool OpenDocument(ShellOpener& shell, Prompter& prompter, const PathMapper& paths, const QString& document)
{
    // A name that is not UTF-8 stays escaped, so the opener can hand on its bytes.
    const std::string native = escapedFileName(paths.toNative(document.toStdString()).string());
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
