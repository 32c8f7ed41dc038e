/*
 * Edits, for each unit of the Vector CAN interface, the driver channel, bit rate, simulation and
 * error switches and tester address kept in the Can32 ini file that the program state names.
 * Form_Load lists one channel entry and one unit letter for each driver channel that the
 * VectorDriver reports as listed. Choosing a unit reads its Tester_<n> section into the controls
 * and, through chk_HW_Parameter, shows the chosen channel's hardware. Every other control writes
 * its own key the moment it is used. Unit keys live in the unit's section, while the bit rate
 * lives in a section named after the channel entry.
 */
#include "interface/windows/frm_Vector_CAN.h"

#include "common/errors/StepRunner.h"
#include "common/ini/IniAccess.h"
#include "core/controls/ControlValue.h"
#include "core/mainwindow/ListEntry.h"
#include "core/state/ProgramState.h"
#include "interface/unit/OsekTesterAddress.h"
#include "interface/windows/DropDownList.h"
#include "platform/prompt/Prompter.h"
#include "platform/text/UpperCase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// A bit rate as the list shows it, and the code stored under CAN_BTR0.
struct BitRate {
    const char16_t* entry;
    const char16_t* code;
};

// In the list's order.
const BitRate bitRates[] = {
    {u"HIGHSPEED(500kb)", u"0x41"},
    {u"HIGHSPEED(250kb)", u"0x43"},
    {u"LOWSPEED(100kb)", u"0x49"},
};

// Both the channel list's entries and the bit rate's ini section are this prefix followed by the
// driver channel plus one.
const QString channelPrefix = u"CORVANE_"_s;

QString unitLetter(int driverChannel)
{
    // Driver channel 0 is unit "_", channel 1 is "A" and channel 3 is "C".
    return driverChannel == 0 ? u"_"_s : QString(QChar(u'A' + driverChannel - 1));
}

// The driver channel of a unit letter; -1 for no unit.
int unitNumber(const QString& unit)
{
    if (unit == u"_"_s)
        return 0;
    // Only letters below 'A' + channels - 1 count, which is exactly the range unitLetter produces
    // for the driver's channels, so "C" maps back to 3. Empty text, as when no unit is chosen,
    // gives -1.
    if (unit.size() == 1 && unit[0] >= u'A' && unit[0] < QChar(u'A' + VectorDriver::channels - 1))
        return unit[0].unicode() - u'A' + 1;
    return -1;
}

// The driver channel of a channel entry "CORVANE_<k>": k - 1.
int driverChannelOf(const QString& entry)
{
    // Example: "CORVANE_3" gives 2. Text without a number after the prefix, such as the empty text
    // of an unselected list, reads as 0 and so gives -1.
    return entry.mid(channelPrefix.size()).toInt() - 1;
}

}

frm_Vector_CAN::frm_Vector_CAN(const Services& services, std::function<void()> Combo3_Click,
                               std::function<void()> unload, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , driver_(services.registry)
    , Combo3_Click_(std::move(Combo3_Click))
    , unload_(std::move(unload))
{
    setWindowTitle(u"Vector CAN-Konfiguration"_s);
    createControls();
    connectHandlers();
    Form_Load();
}

void frm_Vector_CAN::createControls()
{
    Combo2 = dropDownList(this);
    Combo1 = dropDownList(this);
    Combo4 = dropDownList(this);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    Check2 = new QCheckBox(u"Error message off"_s, this);
    Check2->setToolTip(u"Keine CAN-Treiber Fehlermeldungen melden."_s);
    Check1 = new QCheckBox(u"Kl30+KL15 Simulation"_s, this);
    Check1->setToolTip(u"UBatt (Kl 30) und Ignition (Kl 15) simulieren"_s);
    Tester_ID = dropDownList(this, {u"0xF1"_s, u"0xF2"_s, u"0xF3"_s, u"0xF4"_s, u"0xF5"_s, u"0xFA"_s, u"0xFB"_s,
                                    u"0xFC"_s, u"0xFD"_s});
    Tester_ID->setToolTip(u"Tester Adresse"_s);
    Command1 = new QPushButton(u"Speichern und schließen"_s, this);
    Command2 = new QPushButton(u"T"_s, this);
    // The button is wide enough for two W characters plus 8 pixels of margin.
    Command2->setFixedWidth(Command2->fontMetrics().horizontalAdvance(u"WW"_s) + 8);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"Unit:"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"CORVANE:"_s, this), 0, 1);
    lists->addWidget(new QLabel(u"Baudrate:"_s, this), 0, 2);
    lists->addWidget(Combo2, 1, 0);
    lists->addWidget(Combo1, 1, 1);
    lists->addWidget(Combo4, 1, 2);
    Combo2->setMinimumContentsLength(3);
    Combo1->setMinimumContentsLength(11);
    Combo4->setMinimumContentsLength(16);

    auto* details = new QGridLayout;
    details->addWidget(new QLabel(u"HW-Typ :"_s, this), 0, 0);
    details->addWidget(Label4, 0, 1);
    details->addWidget(new QLabel(u"HW Channel . . . . . . . . . . :"_s, this), 1, 0);
    details->addWidget(Label5, 1, 1);
    details->addWidget(Check2, 2, 0, 1, 2);
    details->addWidget(Check1, 3, 0, 1, 2);
    details->addWidget(new QLabel(u"Tester Adresse . . . . :"_s, this), 4, 0);
    details->addWidget(Tester_ID, 4, 1, Qt::AlignLeft);
    details->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Command1);

    auto* window = new QVBoxLayout(this);
    window->addLayout(lists);
    window->addSpacing(8);
    window->addLayout(details);
    window->addSpacing(8);
    window->addLayout(buttons);
    window->setSizeConstraint(QLayout::SetFixedSize);
}

void frm_Vector_CAN::connectHandlers()
{
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    // clicked comes only from the user, so setting a check box in code writes nothing.
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Tester_ID, &QComboBox::activated, this, [this] { Tester_ID_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

bool frm_Vector_CAN::run(const QString& procedure, const std::function<void()>& step)
{
    // The form names this window and the procedure, and the trace gets the same line as the
    // message. The StepRunner's result is passed on to the caller.
    kit::ErrorForm form = kit::numberForm(u"; "_s, u" ; "_s, u"frm_Vector_CAN "_s + procedure);
    form.traceLine = form.text;
    return kit::StepRunner(services_.prompter, services_.trace).run(form, step);
}

QString frm_Vector_CAN::read(const QString& section, const QString& key)
{
    // Every read and write uses the ini path the program state holds at the time of the call.
    return services_.ini.ReadIni(section, key, services_.state.Can32IniPath);
}

void frm_Vector_CAN::write(const QString& section, const QString& key, const QString& value)
{
    services_.ini.WriteIni(section, key, value, services_.state.Can32IniPath);
}

QString frm_Vector_CAN::unitSection() const
{
    const int unit = unitNumber(Combo2->currentText());
    // Example: unit "_" gives Tester_0 and unit "C" gives Tester_3. When no valid unit is chosen,
    // the section name is empty.
    return unit < 0 ? QString() : u"Tester_"_s + QString::number(unit);
}

void frm_Vector_CAN::enableUnitControls()
{
    // The unit list itself stays enabled so a unit can always be chosen; the listed controls wait
    // until one is.
    const bool unitChosen = !Combo2->currentText().isEmpty();
    for (QWidget* control : {static_cast<QWidget*>(Check1), static_cast<QWidget*>(Check2), static_cast<QWidget*>(Combo1),
                             static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Tester_ID)})
        control->setEnabled(unitChosen);
}

void frm_Vector_CAN::Form_Load()
{
    run(u"Form_Load"_s, [this] {
        // The button T is shown only to users in developerUsers, with the user name compared in
        // upper case.
        Command2->setVisible(services_.developerUsers.contains(kit::text::upperCase(services_.state.UserName)));
        Combo4->clear();
        for (const BitRate& rate : bitRates)
            Combo4->addItem(QString::fromUtf16(rate.entry));
        Combo4->setCurrentIndex(-1);
        Combo2->clear();
        Combo1->clear();
        // Both lists gain one entry per listed channel, in the same order. For example, listed
        // channels 0 and 2 give CORVANE_1 and CORVANE_3, with units _ and B.
        for (int channel = 0; channel < VectorDriver::channels; ++channel) {
            if (!driver_.listed(channel))
                continue;
            Combo1->addItem(channelPrefix + QString::number(channel + 1));
            Combo2->addItem(unitLetter(channel));
        }
        Combo1->setCurrentIndex(-1);
        // Nothing is chosen after loading, so enableUnitControls disables the unit's controls.
        Combo2->setCurrentIndex(-1);
        enableUnitControls();
    });
}

void frm_Vector_CAN::Combo2_Click()
{
    run(u"Combo2_Click"_s, [this] {
        const QString section = unitSection();
        // The stored channel is the number k of entry CORVANE_k. When it is missing, the channel
        // list keeps its selection and the bit rate is not read again at this point.
        const QString channel = read(section, u"CVN_Channel"_s);
        if (!channel.isEmpty()) {
            selectEntry(*Combo1, channelPrefix + channel);
            showBitRate();
        }
        showSwitches(section);
        // The current channel entry is found by its text. With no channel chosen nothing matches,
        // and the hardware labels keep what they showed.
        for (int entry = 0; entry < Combo1->count(); ++entry) {
            if (Combo1->itemText(entry) == Combo1->currentText())
                chk_HW_Parameter(driverChannelOf(Combo1->itemText(entry)));
        }
        showTester(section);
        enableUnitControls();
    });
}

void frm_Vector_CAN::showBitRate()
{
    // The bit rate is read from the section named by the channel entry, e.g. [CORVANE_2], so units
    // on the same channel share it. A code that is not in the table leaves the list as it was.
    const QString code = read(Combo1->currentText(), u"CAN_BTR0"_s);
    for (int entry = 0; entry < Combo4->count(); ++entry) {
        // The table is indexed by list position, so the list must hold exactly the table's
        // entries, in the table's order.
        if (QString::fromUtf16(bitRates[entry].code) == code)
            setValue(*Combo4, entry);
    }
}

void frm_Vector_CAN::Combo1_Click()
{
    run(u"Combo1_Click"_s, [this] {
        chk_HW_Parameter(driverChannelOf(Combo1->currentText()));
        // The entry number is stored, so CORVANE_2 is written as 2, the form Combo2_Click reads
        // back.
        write(unitSection(), u"CVN_Channel"_s, QString::number(driverChannelOf(Combo1->currentText()) + 1));
    });
}

void frm_Vector_CAN::Combo4_Click()
{
    run(u"Combo4_Click"_s, [this] {
        const int entry = Combo4->currentIndex();
        // Nothing is written while no bit rate is chosen. The code goes to the channel's section,
        // not the unit's.
        if (entry >= 0)
            write(Combo1->currentText(), u"CAN_BTR0"_s, QString::fromUtf16(bitRates[entry].code));
    });
}

void frm_Vector_CAN::Check1_Click()
{
    run(u"Check1_Click"_s, [this] {
        write(unitSection(), u"Ubatt_Ignition_Sim"_s, Check1->isChecked() ? u"1"_s : u"0"_s);
    });
}

void frm_Vector_CAN::Check2_Click()
{
    run(u"Check2_Click"_s, [this] {
        write(unitSection(), u"DIAG_SilentCan"_s, Check2->isChecked() ? u"1"_s : u"0"_s);
    });
}

void frm_Vector_CAN::Tester_ID_Click()
{
    run(u"Tester_ID_Click"_s, [this] {
        const QString tester = Tester_ID->currentText();
        // UseSaFromInifile is 0 only for an address ending in F1: 0xF1 gives 0 and 0xFA gives 1.
        // The address itself is stored as the list shows it.
        write(unitSection(), u"UseSaFromInifile"_s, tester.right(2) != u"F1"_s ? u"1"_s : u"0"_s);
        write(unitSection(), u"OSEK_ECU"_s, tester);
    });
}

void frm_Vector_CAN::Command1_Click()
{
    // The main window's unit selection runs before this window is unloaded.
    Combo3_Click_();
    unload_();
}

void frm_Vector_CAN::Command2_Click()
{
    // Text and index run together with no separator: CORVANE_2 at index 0 shows "CORVANE_20", and
    // an empty choice shows "-1".
    const auto position = [](const QComboBox* list) { return list->currentText() + QString::number(list->currentIndex()); };
    services_.prompter.message(u"Combo1: "_s + position(Combo1), kit::BoxStyle::OkOnly, QString());
    services_.prompter.message(u"Combo2: "_s + position(Combo2), kit::BoxStyle::OkOnly, QString());
}

void frm_Vector_CAN::chk_HW_Parameter(int driverChannel)
{
    run(u"chk_HW_Parameter"_s, [this, driverChannel] {
        const QString type = driver_.hardwareType(driverChannel);
        Label4->setText(type);
        Label5->setText(driver_.hardwareChannel(driverChannel));
        // The type label ends up as the hardware index, a dot and the type, replacing the bare
        // type set above.
        Label4->setText(driver_.hardwareIndex(driverChannel) + u". "_s + type);
        // The unit's switches and tester address, and the channel's bit rate, are shown again for
        // the channel just selected.
        showSwitches(unitSection());
        showTester(unitSection());
        showBitRate();
    });
}

// A key missing for the unit leaves its control as it was.
void frm_Vector_CAN::showSwitches(const QString& section)
{
    const QString battery = read(section, u"Ubatt_Ignition_Sim"_s);
    if (!battery.isEmpty())
        setValue(*Check1, battery.toInt() != 0);
    const QString silent = read(section, u"DIAG_SilentCan"_s);
    if (!silent.isEmpty())
        setValue(*Check2, silent.toInt() != 0);
}

void frm_Vector_CAN::showTester(const QString& section)
{
    const QString tester = read(section, u"OSEK_ECU"_s);
    // The stored address goes through osekTesterAddress and gets the 0x prefix that the list
    // entries carry.
    if (!tester.isEmpty())
        selectEntry(*Tester_ID, u"0x"_s + osekTesterAddress(tester));
}

}
