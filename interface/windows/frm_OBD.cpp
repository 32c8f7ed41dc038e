/*
 * Edits, per unit, the serial port and hardware type kept in the OBD ini file that the tool folder
 * table names. The unit list is filled from outside through clearUnits and addUnit. Choosing a
 * unit reads its two values into the port and hardware lists, and a choice in either of those
 * lists writes that one value straight back. The port list comes from probing the serial ports
 * when the window is set up. The window holds no unsaved state, so closing it only calls the
 * unload callback.
 */
#include "interface/windows/frm_OBD.h"

#include "common/errors/StepRunner.h"
#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "common/paths/JoinPath.h"
#include "common/shell/ShellOpen.h"
#include "core/paths/ToolFolder.h"
#include "interface/windows/DropDownList.h"
#include "interface/windows/ObdPorts.h"
#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace quilmar {

frm_OBD::frm_OBD(const Services& services, std::function<void()> unload, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , unload_(std::move(unload))
{
    // The controls must exist before handlers connect to them and before Form_Load fills them,
    // hence this order.
    setWindowTitle(u"OBD-Konfiguration"_s);
    createControls();
    connectHandlers();
    Form_Load();
}

void frm_OBD::createControls()
{
    Combo2 = dropDownList(this);
    Combo1 = dropDownList(this);
    Combo3 = dropDownList(this);
    Combo2->setMinimumContentsLength(3);
    Combo1->setMinimumContentsLength(6);
    Combo3->setMinimumContentsLength(5);
    Command1 = new QPushButton(u"ok."_s, this);
    Command3 = new QPushButton(this);
    Command3->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Command3->setToolTip(u"Info bei Kommunikationsabbrüchen via USB?"_s);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(u"Unit:"_s, this), 0, 0);
    lists->addWidget(new QLabel(u"Port:"_s, this), 0, 1);
    lists->addWidget(new QLabel(u"Hardware:"_s, this), 0, 2);
    lists->addWidget(Combo2, 1, 0);
    lists->addWidget(Combo1, 1, 1);
    lists->addWidget(Combo3, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command1);

    auto* window = new QVBoxLayout(this);
    window->addLayout(lists);
    window->addSpacing(8);
    window->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized by the user.
    window->setSizeConstraint(QLayout::SetFixedSize);
}

void frm_OBD::connectHandlers()
{
    // QComboBox::activated is sent only for a choice made by the user; setCurrentIndex in code
    // does not send it.
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

ToolPath frm_OBD::obdIni() const
{
    return services_.tools.app(u"OBD.INI"_s, u"obd.ini"_s);
}

QString frm_OBD::section(const QString& unit) const
{
    // Example: unit "_" reads and writes [OBD], while unit "B" reads and writes [UNIT_B].
    return unit == u"_"_s ? u"OBD"_s : u"UNIT_"_s + unit;
}

void frm_OBD::clearUnits()
{
    Combo2->clear();
}

void frm_OBD::addUnit(const QString& unit)
{
    // On an empty list, addItem makes its first entry current. Restoring the saved index (-1 when
    // nothing was chosen) keeps a freshly filled list unselected until the user picks a unit.
    const int selected = Combo2->currentIndex();
    Combo2->addItem(unit);
    Combo2->setCurrentIndex(selected);
}

void frm_OBD::Form_Load()
{
    // The unit list is left alone here; only the port and hardware lists are rebuilt.
    Combo1->clear();
    Combo3->clear();
    // The hardware list always holds these three entries, and none is selected until a unit's
    // stored value or the user picks one.
    Combo3->addItems({u"OBD"_s, u"USB"_s, u"ADS"_s});
    Combo3->setCurrentIndex(-1);
    // Each failure met while probing is shown in its own message box, and the port names the probe
    // returns are still listed.
    const QStringList ports = probeObdPorts(services_.serialPorts, [this](const kit::AppError& failure) {
        services_.prompter.message(failure.description, kit::BoxStyle::OkOnly, QString());
    });
    Combo1->addItems(ports);
    Combo1->setCurrentIndex(-1);
}

void frm_OBD::Combo2_Click()
{
    const QString unit = Combo2->currentText();
    const ToolPath file = obdIni();
    const auto value = [&](const QString& key) {
        // While the ini file is not configured, every value reads as empty, so both lists show no
        // selection.
        return file.configured ? services_.ini.ReadIni(section(unit), key, file.path) : QString();
    };
    // A unit without a value shows no selection in that list.
    const auto show = [](QComboBox& list, const QString& text, const std::function<void()>& handler) {
        if (text.isEmpty())
            list.setCurrentIndex(-1);
        else
            chooseEntry(list, text, handler, Qt::CaseInsensitive);
    };
    try {
        // The port key is upper case in the [OBD] section and mixed case in a unit's section;
        // Combo1_Click writes under the same spelling.
        show(*Combo1, value(unit == u"_"_s ? u"PORT"_s : u"Port"_s), [this] { Combo1_Click(); });
        show(*Combo3, value(u"HARDWARE"_s), [this] { Combo3_Click(); });
    } catch (const kit::AppError&) {
        services_.prompter.message(u"Der unter Unit: "_s + unit + u" voreingestellet COM-Port\n\rsteht nicht mehr zu Verfügung."_s,
                                   kit::BoxStyle::OkOnly, QString());
    }
}

void frm_OBD::writeChoice(const QString& key, const QComboBox& list)
{
    kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), [&] {
        const QString unit = Combo2->currentText();
        const ToolPath file = obdIni();
        // Nothing is written before a unit is chosen or while the ini file is not configured. An
        // error raised by the write goes to the StepRunner built with the prompter and trace.
        if (unit.isEmpty() || !file.configured)
            return;
        services_.ini.WriteIni(section(unit), key, list.currentText(), file.path);
    });
}

void frm_OBD::Combo1_Click()
{
    writeChoice(Combo2->currentText() == u"_"_s ? u"PORT"_s : u"Port"_s, *Combo1);
}

void frm_OBD::Combo3_Click()
{
    writeChoice(u"HARDWARE"_s, *Combo3);
}

void frm_OBD::Command1_Click()
{
    // Every choice was written when it was made, so closing saves nothing more.
    unload_();
}

void frm_OBD::Command3_Click()
{
    kit::StepRunner(services_.prompter, services_.trace).run(kit::descriptionForm(), [this] {
        // The document is looked for in the program folder. When it is missing, the message names
        // the path in Windows form with a backslash; otherwise the document is opened through the
        // shell.
        const QString document = kit::joinPath(services_.programFolder, u"USB-OBD.pdf"_s);
        if (!kit::FileExists(services_.paths, document)) {
            services_.prompter.message(services_.programFolder + u"\\USB-OBD.pdf nicht vorhanden."_s,
                                       kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
            return;
        }
        kit::OpenDocument(services_.shell, services_.prompter, services_.paths, document);
    });
}

}
