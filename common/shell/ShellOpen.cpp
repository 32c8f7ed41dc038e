#include "common/shell/ShellOpen.h"

#include "platform/error/AppError.h"
#include "platform/shell/HandOffName.h"

using namespace Qt::StringLiterals;

namespace kit {

namespace {

constexpr int CriticalOk = BoxStyle::OkOnly + BoxStyle::Critical;

// How a hand-off is named in the boxes, and what the desktop gets.
struct HandOff {
    QUrl url;
    // The document as found on disk, or the address.
    QString shown;
    // The document's native path; empty for an address.
    QString native;
    QString kind;
    // Why the desktop's opener answered that it found nothing.
    QString notFound;
};

QString withNativePath(const HandOff& handOff, const QString& text)
{
    return handOff.native.isEmpty() ? text : text + u"\r\n"_s + handOff.native;
}

QString noProgramText(const HandOff& handOff)
{
    return withNativePath(handOff, u"Für "_s + handOff.shown + u" wurde kein Programm gefunden, das "_s + handOff.kind
                                       + u" öffnen kann."_s);
}

QString notHandedOverText(const HandOff& handOff, const QString& why)
{
    return withNativePath(handOff, handOff.shown + u" konnte nicht an den Desktop übergeben werden: "_s + why);
}

// The box comes at once where no program could be asked, or later, from the
// desktop's opener's answer. A program that was found and failed has spoken
// for itself.
bool openOrSay(ShellOpener& shell, Prompter& prompter, const HandOff& handOff)
{
    const auto say = [&prompter](const QString& text) { prompter.message(text, CriticalOk, QString()); };
    const auto onEnd = [say, handOff](HandOffEnd end) {
        switch (end) {
        case HandOffEnd::Opened:
            return;
        case HandOffEnd::NoProgram:
            return say(noProgramText(handOff));
        case HandOffEnd::BadCall:
            return say(notHandedOverText(handOff, u"Der Desktop hat den Aufruf abgelehnt."_s));
        case HandOffEnd::NotFound:
            return say(notHandedOverText(handOff, handOff.notFound));
        }
    };
    bool handed = false;
    try {
        handed = shell.open(handOff.url, onEnd);
    } catch (const AppError& error) {
        // The kit cannot start programs at all: its box names the part missing.
        say(error.description);
        return false;
    }
    if (!handed)
        say(noProgramText(handOff));
    return handed;
}

}

bool OpenDocument(ShellOpener& shell, Prompter& prompter, const PathMapper& paths, const QString& document)
{
    const std::filesystem::path native = paths.toNative(document.toStdString());
    if (native.empty()) {
        prompter.message(notHandedOverText({{}, document, {}, {}, {}},
                                           u"Sein Laufwerk ist keinem Ordner dieses Rechners zugeordnet."_s),
                         CriticalOk, QString());
        return false;
    }
    // Named as the file is spelled on disk; a name that is not UTF-8 stays
    // escaped, so the opener can hand on its bytes.
    const QString nativeText = QString::fromStdString(escapedFileName(native.string()));
    const std::string windowsForm = paths.toWindows(native);
    const QString shown = windowsForm.empty() ? document : QString::fromStdString(escapedFileName(windowsForm));
    return openOrSay(shell, prompter,
                     {QUrl::fromLocalFile(nativeText), shown, nativeText, u"die Datei"_s,
                      u"Der Desktop findet die Datei nicht."_s});
}

bool OpenAddress(ShellOpener& shell, Prompter& prompter, const QUrl& address)
{
    return openOrSay(shell, prompter,
                     {address, handOffName(address), {}, u"die Adresse"_s,
                      u"Der Desktop findet nicht, worauf die Adresse zeigt."_s});
}

}
