/*
 * Holds the main window's logic apart from its widgets. chooseAddressFolder sets the folder that
 * addressFile, chooseSender and send all read through, so it has to run before them. chooseSender
 * sets senderName_, which messageBody puts into every message. messenger.ini is read through the
 * INI access, while the Hold Selection flag lives in the settings store. send rebuilds
 * recipientsText_ as it goes, and the result can be read afterwards.
 */
#include "messenger/Messenger.h"

#include "common/helpers/FileExists.h"
#include "platform/ini/WriteFailure.h"
#include "platform/text/UpperCase.h"

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace munvale {

namespace {

// These are the fixed names under which the settings store keeps the Hold Selection flag. Changing
// them would lose choices saved earlier.
const QString SettingsApp = u"Munvale NetSend Messenger"_s;
const QString SettingsSection = u"Options"_s;
const QString HoldSelectionKey = u"Fix_Selection"_s;

}

bool isValidTarget(const QString& target)
{
    // Blanks are ignored for the checks only; send still passes the untrimmed target to net.exe.
    const QString name = target.trimmed();
    return !name.isEmpty() && !name.startsWith(u'/') && !name.startsWith(u'-') && name != u"*"_s;
}

Messenger::Messenger(const Surroundings& surroundings, kit::IniAccess& ini, AddressBook& addressBook, kit::Prompter& prompter,
    kit::SettingsStore& settings, kit::ProcessStarter& starter, const kit::PathMapper& paths)
    : surroundings_(surroundings)
    , ini_(ini)
    , addressBook_(addressBook)
    , prompter_(prompter)
    , settings_(settings)
    , starter_(starter)
    , paths_(paths)
{
}

QString Messenger::caption() const
{
    return u"Munvale Ver.: "_s + surroundings_.versionText + u" powered by "_s + surroundings_.makerAddress;
}

bool Messenger::requireMessengerIni()
{
    if (kit::FileExists(paths_, messengerIniPath(surroundings_)))
        return true;
    prompter_.message(u"Die "_s + messengerIniPath(surroundings_) + u" kann nicht geladen werden. Die Applikation wird beendet."_s,
        kit::BoxStyle::OkOnly, {});
    return false;
}

void Messenger::chooseAddressFolder()
{
    // AdrPath is used only when address.dat actually exists there; otherwise the program folder is
    // tried.
    addressFolder_ = ini_.ReadIni(u"path"_s, u"AdrPath"_s, messengerIniPath(surroundings_));
    if (kit::FileExists(paths_, addressFile()))
        return;
    addressFolder_ = surroundings_.programFolder;
    // Only the program folder gets a fresh address book; a configured AdrPath whose file is
    // missing is never written to.
    if (!kit::FileExists(paths_, addressFile()))
        addressBook_.createWithSample(addressFile());
}

bool Messenger::holdSelection() const
{
    bool number = false;
    // The value is read as a number, so " 1" or "1.0" count as held, while anything non-numeric
    // counts as not held.
    const double value = settings_.get(SettingsApp, SettingsSection, HoldSelectionKey, u"0"_s).trimmed().toDouble(&number);
    return number && value == 1;
}

void Messenger::saveHoldSelection(bool hold)
{
    // A refused save is recorded against the settings store's own location, since the flag does
    // not live in messenger.ini.
    if (!settings_.save(SettingsApp, SettingsSection, HoldSelectionKey, hold ? u"1"_s : u"0"_s))
        ini_.refusals().refusedKey(SettingsSection, HoldSelectionKey, settings_.location(SettingsApp), kit::ini::lastWriteFailure());
}

bool Messenger::chooseSender(const QStringList& entries)
{
    // Both sides are compared in upper case, so the case of an account in address.dat does not
    // matter. When nothing matches, the sender stays the upper-cased login.
    const QString login = kit::text::upperCase(surroundings_.loginName);
    senderName_ = login;
    bool matched = false;
    // The loop does not stop at the first match, so when two entries share the account, the later
    // one becomes the sender.
    for (const QString& entry : entries) {
        if (kit::text::upperCase(addressBook_.account(addressFile(), entry)) == login) {
            senderName_ = entry;
            matched = true;
        }
    }
    return matched;
}

bool Messenger::askForOwnEntry()
{
    const QString question = u"Bitte tragen Sie auch ihren eigenen\n\rAccount: "_s + kit::text::upperCase(surroundings_.loginName)
        + u"\n\rin der Adressverwaltung ein.\n\rWollen Sie jetzt in die Adressverwaltung springen?"_s;
    return prompter_.message(question, kit::BoxStyle::YesNo + kit::BoxStyle::Question, {}) == kit::BoxButton::Yes;
}

QString Messenger::messageBody(const QString& text) const
{
    return u"---\n\rNachricht von "_s + senderName_ + u" ["_s + kit::text::upperCase(surroundings_.loginName) + u"]: \n\r"_s + text
        + u"\n\r\n\r---\n\r[Munvale "_s + surroundings_.versionText + u"]  powered by "_s + surroundings_.makerAddress;
}

void Messenger::send(const QString& text, const QStringList& selected, const std::function<void(const QString&)>& recordHistory)
{
    // An empty selection returns before recipientsText_ is cleared, so the previous list stays
    // readable.
    if (selected.isEmpty())
        return;

    std::vector<QString> targets;
    recipientsText_.clear();
    int counter = 0;
    for (const QString& entry : selected) {
        const QString target = addressBook_.account(addressFile(), entry);
        // Entries are numbered from 1, as in "\n\r2. Sales [PC07]". Invalid targets are still
        // listed, with a warning, so the user sees who will be skipped.
        recipientsText_ += u"\n\r"_s + QString::number(++counter) + u". "_s + entry + u" ["_s + target + u"]"_s;
        if (isValidTarget(target))
            targets.push_back(target);
        else
            recipientsText_ += u" <- kein gültiger Account, erhält nichts!"_s;
    }

    const QString question = u"Wollen Sie Ihre Nachricht: \n\r\r-->"_s + text + u"\n\r\r...jetzt an folgende Person(en) senden?\n\r"_s
        + recipientsText_;
    // Confirmation is asked even when no target is valid, so the user sees the warnings before
    // nothing is sent.
    if (prompter_.message(question, kit::BoxStyle::YesNo + kit::BoxStyle::Question, {}) != kit::BoxButton::Yes)
        return;
    if (targets.empty())
        return;
    // History is recorded before any process starts, so a start that fails later still leaves the
    // text in the history.
    if (!text.isEmpty())
        recordHistory(text);

    const QString body = messageBody(text);
    // Targets go out in selection order, each as a separate net.exe with the whole body as one
    // argument.
    for (const QString& target : targets) {
        starter_.start({surroundings_.systemFolder + u"\\net.exe"_s, {u"send"_s, target, body}, {}, kit::WindowStyle::MinimizedFocus});
    }
}

}
