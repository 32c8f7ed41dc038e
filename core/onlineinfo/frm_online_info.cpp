/*
 * Shows a dialog that lists the users of the register file and, for the user selected, their
 * values from that file beside reference versions. The constructor builds a user list and a grid
 * of seven rows: a caption label, a value box and, for rows 2 to 6, a reference box. The boxes and
 * column headings start hidden but keep their space. Form_Load must run before the dialog shows;
 * it fills the list and the reference column, or returns false when the register is missing. Each
 * selection then fills the value column and colours each compared box by its equality with the
 * reference.
 */
#include "core/onlineinfo/frm_online_info.h"

#include "common/helpers/FileExists.h"
#include "common/ini/IniAccess.h"
#include "core/paths/ToolFolder.h"
#include "core/register/UserRegister.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

// A row of the grid: its caption, the key of the user's section, and the
// section (and key) of its reference version; none for the first two rows.
struct Row {
    // Shown in column 0 once a user is picked.
    QString caption;
    // The key read from the user's section of the register.
    QString key;
    // Names both the section and the key read from the versions file.
    QString reference;
};

const Row rows[frm_online_info::RowCount] = {
    {u"Quilmar Version"_s, u"Quilmar_Ver"_s, {}},
    {u"Rechner Name"_s, u"Rechner_Name"_s, {}},
    {u"Sparlin Version"_s, u"SPARLIN_Ver"_s, u"sparlin"_s},
    {u"YRF Version"_s, u"YRF_Ver"_s, u"yrf"_s},
    {u"CORVANE Version"_s, u"CORVANE_Ver"_s, u"CORVANE"_s},
    {u"ZUV Server Version"_s, u"ZUV_SRV_Ver"_s, u"zuvsrv"_s},
    {u"QXN Version"_s, u"QXN_Ver"_s, u"qxnexper"_s},
};

// The reference box beside a row with a reference.
constexpr int referenceOffset = 7;
// Rows before this one have no reference box and stay uncoloured.
constexpr int firstCompared = 2;

// The widget keeps its layout space while hidden, so showing it later does not move the grid.
void keepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    widget->hide();
}

void setBackground(QLineEdit& box, const QColor& colour)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
    box.setPalette(palette);
}

}

frm_online_info::frm_online_info(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
{
    setWindowTitle(u"Online-User Infos"_s);

    Label2 = new QLabel(u"Online User:"_s, this);
    List1 = new QListWidget(this);
    List1->setMinimumWidth(160);
    auto* users = new QVBoxLayout;
    users->addWidget(Label2);
    users->addWidget(List1, 1);

    auto* grid = new QGridLayout;
    Label3 = new QLabel(u"Ist:"_s, this);
    Label4 = new QLabel(u"Soll:"_s, this);
    grid->addWidget(Label3, 0, 1);
    grid->addWidget(Label4, 0, 2);
    keepPlaceWhenHidden(Label3);
    keepPlaceWhenHidden(Label4);
    for (int row = 0; row < RowCount; ++row) {
        Label1[row] = new QLabel(this);
        // Sized to the longest caption, so the column does not widen when the captions are set on
        // the first selection.
        Label1[row]->setMinimumWidth(Label1[row]->fontMetrics().horizontalAdvance(u"ZUV Server Version"_s));
        Text1[row] = new QLineEdit(this);
        Text1[row]->setMinimumWidth(140);
        keepPlaceWhenHidden(Text1[row]);
        grid->addWidget(Label1[row], row + 1, 0);
        grid->addWidget(Text1[row], row + 1, 1);
        if (rows[row].reference.isEmpty())
            continue;
        QLineEdit* reference = new QLineEdit(this);
        reference->setMinimumWidth(140);
        // Row 2 puts its box at index 9 and row 6 at index 13.
        Text1[row + referenceOffset] = reference;
        keepPlaceWhenHidden(reference);
        grid->addWidget(reference, row + 1, 2);
    }
    // The stretch row below the last row keeps the rows together at the top.
    grid->setRowStretch(RowCount + 1, 1);

    Command1 = new QPushButton(u"Ende"_s, this);
    auto* top = new QHBoxLayout;
    top->addLayout(users);
    top->addLayout(grid, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Command1, 0, Qt::AlignRight);

    // A user is shown once chosen; the list making its first row current
    // when it takes the focus chooses none.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frm_online_info::List1_Click);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool frm_online_info::Form_Load()
{
    const ToolPath userRegister = services_.tools.tool(u"WfxUser.dat"_s);
    registerFile_ = userRegister.path;
    // A tool path that is not configured counts as missing, the same as an absent file.
    if (!userRegister.configured || !kit::FileExists(services_.paths, registerFile_)) {
        // Either answer goes on alike: the network logon item of the main
        // window is enabled from its creation and stays so.
        services_.prompter.message(u"Die Benutzerinfo kann nicht angezeigt werden.\n\r"
                                   u"Sie sind vermutlich nicht am Netz angemeldet.\n\r"
                                   u"Jetzt am Netz anmelden?"_s,
                                   kit::BoxStyle::YesNo + kit::BoxStyle::Critical, QString());
        services_.prompter.message(u"Die Online-User Datei: "_s + userRegister.folder + u"\\WfxUser.dat konnte nicht geöffnet werden."_s,
                                   kit::BoxStyle::OkOnly + kit::BoxStyle::Critical, QString());
        // The list and the reference column are left empty.
        return false;
    }

    QStringList names = services_.users.userNames();
    // A stable sort that ignores case, so names that differ only in case keep the register's
    // order.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    List1->addItems(names);

    const ToolPath versions = services_.tools.tool(u"Toolversionen.asc"_s);
    for (int row = firstCompared; row < RowCount; ++row) {
        const QString& section = rows[row].reference;
        // Without a configured versions file, every reference box is empty.
        Text1[row + referenceOffset]->setText(versions.configured ? services_.ini.ReadIni(section, section, versions.path)
                                                                   : QString());
    }
    return true;
}

void frm_online_info::List1_Click()
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // Clearing the selection also signals; the values already shown then stay.
    if (selected.isEmpty())
        return;
    const QString user = selected.first()->text();
    Label3->show();
    Label4->show();
    for (int row = 0; row < RowCount; ++row) {
        Label1[row]->setText(rows[row].caption);
        Label1[row]->show();
        QLineEdit& value = *Text1[row];
        value.setText(services_.ini.ReadIni(user, rows[row].key, registerFile_));
        // Puts the start of a long value into view.
        value.setCursorPosition(0);
        value.show();
        if (row < firstCompared)
            continue;
        QLineEdit& reference = *Text1[row + referenceOffset];
        reference.show();
        // An exact text match: two empty boxes turn green, and a value that differs only in case
        // turns red.
        setBackground(value, value.text() == reference.text() ? Green : Red);
    }
}

void frm_online_info::Command1_Click()
{
    accept();
}

}
