/*
 * Builds addresses on the CTI server and opens them through the shell opener. Both actions first
 * call answeringServer, which reads the host from messenger.ini, checks its form and pings it, and
 * stops with a box on any failure. Registration adds a fixed query to the page. Dialling adds each
 * selected entry's telephone number after a yes/no question.
 */
#include "messenger/Telephony.h"

#include "common/helpers/ShowHtmlDialog.h"
#include "common/shell/ShellOpen.h"
#include "platform/reach/HostName.h"

#include <QUrlQuery>

#include <utility>

using namespace Qt::StringLiterals;

namespace munvale {

namespace {

constexpr int Critical = kit::BoxStyle::OkOnly + kit::BoxStyle::Critical;

}

Telephony::Telephony(kit::IniAccess& ini, AddressBook& addressBook, kit::Prompter& prompter, kit::ShellOpener& opener, Pinger ping,
    QString messengerIni)
    : ini_(ini)
    , addressBook_(addressBook)
    , prompter_(prompter)
    , opener_(opener)
    , ping_(std::move(ping))
    , messengerIni_(std::move(messengerIni))
{
}

std::optional<QUrl> Telephony::answeringServer(const QString& unreachableLine)
{
    const QString host = ini_.ReadIni(u"CTI"_s, u"Server"_s, messengerIni_);
    if (host.isEmpty()) {
        prompter_.message(u"Es ist kein CTI-Server eingestellt (messenger.ini, [CTI] Server)."_s, Critical, {});
        return std::nullopt;
    }
    if (!kit::isValidHostName(host)) {
        prompter_.message(u"Der CTI-Server '"_s + host + u"' ist kein gültiger Rechnername."_s, Critical, {});
        return std::nullopt;
    }
    // Only the -1 answer counts as unreachable; any answer time, however long, lets the call go
    // on.
    if (ping_(host) == -1) {
        prompter_.message(u"Der Server '"_s + host + u"' ist nicht erreichbar.\n\r"_s + unreachableLine, Critical, {});
        return std::nullopt;
    }
    return kit::HostPageUrl(host, u"/ctid/servlet/speedcall.cti"_s);
}

void Telephony::registerWorkstation()
{
    std::optional<QUrl> page = answeringServer(u"Einer Telefonverbindung via CTI ist  n i c h t  möglich."_s);
    if (!page)
        return;
    page->setQuery(u"func=CTIRegistration"_s);
    kit::OpenAddress(opener_, prompter_, *page);
}

void Telephony::dial(const QString& addressFile, const QStringList& selected)
{
    // The server is checked once for the whole selection, not once per entry.
    const std::optional<QUrl> page = answeringServer(u"Einer Telefonverbindung via CTI ist nicht möglich."_s);
    if (!page)
        return;
    for (const QString& entry : selected) {
        const QString number = addressBook_.telephone(addressFile, entry);
        // Each entry starts from a copy of the bare page, so queries never pile up from one entry
        // to the next.
        QUrl address = *page;
        QUrlQuery query;
        // Fully encoded, so a "+" or "&" in the number stays part of it.
        query.addQueryItem(u"Telefon"_s, QString::fromLatin1(QUrl::toPercentEncoding(number)));
        address.setQuery(query);

        const QString question = u"Wollen Sie "_s + entry + FieldCaptions[0] + addressBook_.account(addressFile, entry) + u" anrufen?"_s;
        // No is the default button, so pressing Enter skips the call for that entry.
        if (prompter_.message(question, kit::BoxStyle::YesNo + kit::BoxStyle::Question + kit::BoxStyle::DefaultButton2, {}) != kit::BoxButton::Yes)
            continue;
        // The length counts characters, not digits. A short number ends the whole loop, so later
        // entries are not offered.
        if (number.size() < 5) {
            prompter_.message(u"Telefonnummer ist zu kurz, min. 5 Zahlen."_s, Critical, {});
            return;
        }
        kit::OpenAddress(opener_, prompter_, address);
    }
}

}
