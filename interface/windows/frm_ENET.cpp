/*
 * Builds the network gateway settings dialog, fills it from the [xethernet] section of the runtime
 * INI and writes each change back there. The constructor lays out the controls, connects their
 * signals to the handler methods and then runs Form_Load. Form_Load first looks up the runtime
 * INI, then loads host, tester addresses and header format as separate steps through run, going on
 * to the next step whatever one returns. While the runtime INI is not configured, read gives empty
 * text and write does nothing, so the defaults are shown but not stored.
 */
#include "interface/windows/frm_ENET.h"

#include "common/errors/StepRunner.h"
#include "common/helpers/FileExists.h"
#include "common/helpers/PingTime.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "core/controls/ControlValue.h"
#include "core/mainwindow/ListEntry.h"
#include "core/paths/ToolFileNames.h"
#include "core/pointer/MousePointer.h"
#include "core/widgets/TextColour.h"
#include "interface/windows/DropDownList.h"
#include "platform/process/ProcessStarter.h"
#include "platform/prompt/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString section = u"xethernet"_s;
const QString autodetect = u"Autodetect"_s;
// The host written when automatic detection is switched off.
const QString noHost = u"169.254.255.255"_s;
// Two addresses joined by a comma, at offsets 0 and 3, the layout that loadTesterAddresses splits.
const QString defaultTesters = u"F4,F5"_s;

}

frm_ENET::frm_ENET(const Services& services, std::function<void()> unload, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , unload_(std::move(unload))
{
    setWindowTitle(u" ENET-Configuration"_s);
    createControls();
    connectHandlers();
    // Runs after connectHandlers, so when loading changes the host text, RemoteHost_Change also
    // runs before showHostState sets the buttons.
    Form_Load();
}

void frm_ENET::createControls()
{
    auto* hostFrame = new QGroupBox(u"Remote IP or HOST-Name:"_s, this);
    Check_Autodetect = new QCheckBox(u"Autodetect"_s, hostFrame);
    RemoteHost = new QLineEdit(hostFrame);
    // Wide enough for about eighteen wide letters of a host name.
    RemoteHost->setMinimumWidth(RemoteHost->fontMetrics().horizontalAdvance(u"WWWWWWWWWWWWWWWWWW"_s));
    Host_Test = new QPushButton(u"Ping IP/HOST"_s, hostFrame);
    Command3 = new QPushButton(u"Submit IP/HOST"_s, hostFrame);
    ZGW_Search = new QPushButton(u"ZGW IP Search"_s, hostFrame);
    auto* host = new QGridLayout(hostFrame);
    host->addWidget(Check_Autodetect, 0, 0, 1, 2);
    host->addWidget(new QLabel(u"IP or Host-Name:"_s, hostFrame), 1, 0);
    host->addWidget(RemoteHost, 1, 1);
    auto* hostButtons = new QHBoxLayout;
    hostButtons->addWidget(Host_Test);
    hostButtons->addWidget(Command3);
    hostButtons->addWidget(ZGW_Search);
    host->addLayout(hostButtons, 2, 0, 1, 2);

    // Both lists get the same nine addresses; a stored address outside them cannot be selected.
    const QStringList testers = {u"F1"_s, u"F2"_s, u"F3"_s, u"F4"_s, u"F5"_s, u"FA"_s, u"FB"_s, u"FC"_s, u"FD"_s};
    auto* testerFrame = new QGroupBox(u"Tester Address:"_s, this);
    Tester_ID[0] = dropDownList(testerFrame, testers);
    Tester_ID[0]->setToolTip(u"First Tester-ID"_s);
    Tester_ID[1] = dropDownList(testerFrame, testers);
    Tester_ID[1]->setToolTip(u"Second Tester-ID"_s);
    auto* tester = new QHBoxLayout(testerFrame);
    tester->addWidget(new QLabel(u"1.:"_s, testerFrame));
    tester->addWidget(Tester_ID[0]);
    tester->addSpacing(12);
    tester->addWidget(new QLabel(u"2."_s, testerFrame));
    tester->addWidget(Tester_ID[1]);
    tester->addStretch();

    auto* headerFrame = new QGroupBox(u"Header Format:"_s, this);
    Option1 = new QRadioButton(u"6 Byte"_s, headerFrame);
    Option2 = new QRadioButton(u"3 Byte"_s, headerFrame);
    auto* header = new QHBoxLayout(headerFrame);
    header->addWidget(Option1);
    header->addWidget(Option2);
    header->addStretch();

    Command1 = new QPushButton(u"Close"_s, this);
    auto* close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(Command1);

    auto* window = new QVBoxLayout(this);
    window->addWidget(hostFrame);
    window->addWidget(testerFrame);
    window->addWidget(headerFrame);
    window->addLayout(close);
    // The dialog keeps the size its layout needs and cannot be resized.
    window->setSizeConstraint(QLayout::SetFixedSize);
}

void frm_ENET::connectHandlers()
{
    // clicked fires on the user's click and not on setChecked.
    connect(Check_Autodetect, &QCheckBox::clicked, this, [this] { Check_Autodetect_Click(); });
    // Typing and the program's own changes alike.
    connect(RemoteHost, &QLineEdit::textChanged, this, [this] { RemoteHost_Change(); });
    connect(Host_Test, &QPushButton::clicked, this, [this] { Host_Test_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(ZGW_Search, &QPushButton::clicked, this, [this] { ZGW_Search_Click(); });
    // activated fires for the user's choice and not for setCurrentIndex; each list passes its own
    // index, though the handler checks both lists.
    for (int index = 0; index < 2; ++index)
        connect(Tester_ID[index], &QComboBox::activated, this, [this, index] { Tester_ID_Click(index); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool frm_ENET::run(const std::function<void()>& step)
{
    return kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), step);
}

QString frm_ENET::read(const QString& key)
{
    // Empty text while the runtime INI is not configured, which the load steps treat as a missing
    // key.
    return runtimeIni_.configured ? services_.ini.ReadIni(section, key, runtimeIni_.path) : QString();
}

void frm_ENET::write(const QString& key, const QString& value)
{
    if (runtimeIni_.configured)
        services_.ini.WriteIni(section, key, value, runtimeIni_.path);
}

void frm_ENET::Form_Load()
{
    // Must come first, because every later step reads and writes through runtimeIni_.
    run([this] { runtimeIni_ = services_.tools.app(toolfile::RuntimeIniKey, toolfile::RuntimeIniName); });
    run([this] { loadHost(); });
    run([this] { loadTesterAddresses(); });
    run([this] { loadHeaderFormat(); });
}

void frm_ENET::loadHost()
{
    QString host = read(u"RemoteHost"_s);
    if (host.isEmpty()) {
        host = autodetect;
        // A missing host is stored as Autodetect, so the next load finds it.
        write(u"RemoteHost"_s, host);
    }
    RemoteHost->setText(host);
    // Letter case counts: "autodetect" is a host name. Showing the stored
    // host never writes another one.
    const bool automatic = host == autodetect;
    setValue(*Check_Autodetect, automatic);
    showHostState(automatic);
}

void frm_ENET::showHostState(bool automatic)
{
    RemoteHost->setEnabled(!automatic);
    Host_Test->setEnabled(!automatic);
    Command3->setEnabled(automatic);
}

void frm_ENET::loadTesterAddresses()
{
    QString testers = read(u"TesterAddress"_s);
    if (testers.isEmpty()) {
        testers = defaultTesters;
        write(u"TesterAddress"_s, testers);
    }
    // A stored address that is no entry is reported, its list shows none and
    // the file keeps it.
    const QString parts[] = {testers.mid(0, 2), testers.mid(3, 2)};
    for (int index = 0; index < 2; ++index) {
        // Each address is its own step, so a bad first address still lets the second one be
        // selected.
        run([&] {
            Tester_ID[index]->setCurrentIndex(-1);
            selectEntry(*Tester_ID[index], parts[index]);
        });
    }
}

void frm_ENET::loadHeaderFormat()
{
    QString format = read(u"HeaderFormat"_s);
    if (format.isEmpty()) {
        format = u"0"_s;
        write(u"HeaderFormat"_s, format);
    }
    // Any format but "0" shows "3 Byte" and is stored as that option's "1".
    if (format == u"0"_s)
        setAndRun(*Option1, true, [this] { Option1_Click(); });
    else
        setAndRun(*Option2, true, [this] { Option2_Click(); });
}

void frm_ENET::Check_Autodetect_Click()
{
    run([this] {
        const bool automatic = Check_Autodetect->isChecked();
        // Switching off stores the fixed placeholder host, not the text the box held.
        const QString host = automatic ? autodetect : noHost;
        write(u"RemoteHost"_s, host);
        // When the text changes, this also runs RemoteHost_Change, which disables submit before
        // showHostState sets it again.
        RemoteHost->setText(host);
        showHostState(automatic);
    });
}

void frm_ENET::RemoteHost_Change()
{
    run([this] {
        // Any edit invalidates the last ping: submit waits for a new successful test, and the
        // result colour returns to the normal text colour.
        Command3->setEnabled(false);
        setTextColour(*RemoteHost, QPalette().color(QPalette::Text));
    });
}

void frm_ENET::Host_Test_Click()
{
    setHourglass();
    // Trimmed through setText, so the ping uses exactly the text left in the box.
    run([this] { RemoteHost->setText(RemoteHost->text().trimmed()); });
    run([this] {
        const QString host = RemoteHost->text();
        // -1 means no answer; any other time counts as reachable and enables submit.
        if (kit::PingTime(services_.hostProbe, services_.clock, host) != -1) {
            setTextColour(*RemoteHost, greenText);
            RemoteHost->setToolTip(u"HOST "_s + host + u" ist erreichbar."_s);
            Command3->setEnabled(true);
        } else {
            setTextColour(*RemoteHost, redText);
            RemoteHost->setToolTip(u"HOST "_s + host
                                   + u" ist  n i c h t  erreichbar.\n\rPrüfen Sie die IP-Adresse oder tragen Sie die IP-Adresse ein."_s);
        }
    });
    setDefaultPointer();
}

void frm_ENET::Command3_Click()
{
    // unload_ closes the window whatever the write step returned.
    run([this] { write(u"RemoteHost"_s, RemoteHost->text()); });
    unload_();
}

void frm_ENET::Tester_ID_Click(int)
{
    run([this] {
        // Written only as a pair: never one address with a bare comma. The
        // user learns that the other list still needs an address.
        for (int index = 0; index < 2; ++index) {
            // The first list without a selection stops the write, and the message names that
            // list's number, 1 or 2.
            if (Tester_ID[index]->currentIndex() < 0) {
                services_.prompter.message(u"Die Tester-Adressen werden nur als Paar gespeichert."
                                           u"\n\rWählen Sie auch die "_s
                                               + QString::number(index + 1) + u". Tester-Adresse aus."_s,
                                           kit::BoxStyle::OkOnly + kit::BoxStyle::Exclamation, QString());
                return;
            }
        }
        // F1 and FA are stored as "F1,FA", the layout that loadTesterAddresses reads back.
        write(u"TesterAddress"_s, Tester_ID[0]->currentText() + u","_s + Tester_ID[1]->currentText());
    });
}

void frm_ENET::Option1_Click()
{
    // Option1 stores "0" and Option2 stores "1"; these are the only header codes this window
    // writes.
    run([this] { write(u"HeaderFormat"_s, u"0"_s); });
}

void frm_ENET::Option2_Click()
{
    run([this] { write(u"HeaderFormat"_s, u"1"_s); });
}

void frm_ENET::ZGW_Search_Click()
{
    run([this] {
        const QString program = kit::joinPath(services_.programFolder, u"ZGW_Search.exe"_s);
        if (!kit::FileExists(services_.paths, program)) {
            services_.prompter.message(services_.programFolder + u"\\ZGW_Search.exe nicht vorhanden."_s,
                                       kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
            return;
        }
        // Started with no arguments, with the program folder as its working directory, in a normal
        // focused window.
        services_.processes.start({program, {}, services_.programFolder, kit::WindowStyle::NormalFocus});
    });
}

void frm_ENET::Command1_Click()
{
    // Closes without writing: the other settings were stored when they changed, and a typed host
    // that was not submitted is not kept.
    unload_();
}

}
