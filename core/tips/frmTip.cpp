/*
 * Shows the tips dialog. The constructor builds a white panel holding a bold heading and the tip
 * label, adds the OK and next buttons and the start-up check box, and wires each click to its
 * handler. Form_Load comes first: it decides whether a start-up request shows the window, then
 * loads TIPOFDAY.TXT from the program folder or shows the missing-file text. The next button draws
 * another random tip, which may repeat the current one. The check box stores its state at once.
 */
#include "core/tips/frmTip.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "core/state/Settings.h"
#include "core/tips/TipFile.h"
#include "platform/error/AppError.h"
#include "platform/error/FileErrors.h"
#include "platform/prompt/QtPrompter.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

const QString tipFileName = u"TIPOFDAY.TXT"_s;

QString missingFileText()
{
    return u"Die Datei "_s + tipFileName + u" wurde nicht gefunden? \r\n\r\nTextdatei mit dem Namen "_s + tipFileName
        + u" unter Verwendung von NotePad mit 1 Tip pro Zeile erstellen. "_s
        + u"Dann im selben Verzeichnis wie die Anwendung ablegen. "_s;
}

}

frmTip::frmTip(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
{
    setWindowTitle(u"Tips und Tricks"_s);

    Picture1 = new QFrame(this);
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(white);
    Label1 = new QLabel(u"Wußten Sie schon.."_s, Picture1);
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    Label1->setFont(heading);
    lblTipText = new QLabel(Picture1);
    // Plain text keeps a tip line from being read as markup.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setMinimumSize(360, 120);
    auto* panel = new QVBoxLayout(Picture1);
    panel->addWidget(Label1);
    panel->addWidget(lblTipText, 1);

    chkLoadTipsAtStartup = new QCheckBox(u"&Tips beim Starten anzeigen"_s, this);
    cmdNextTip = new QPushButton(u"&Nächster Tip"_s, this);
    cmdOK = new QPushButton(u"OK"_s, this);
    cmdOK->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdNextTip);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Picture1, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(chkLoadTipsAtStartup);

    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, [this] { chkLoadTipsAtStartup_Click(); });
    connect(cmdNextTip, &QPushButton::clicked, this, [this] { cmdNextTip_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

bool frmTip::Form_Load(TipRequest request)
{
    // Only the start-up request consults the setting. A stored 0 gives false, and any other number
    // shows the window. A stored text that is no number throws from readCheckBox.
    if (request == TipRequest::StartUp && services_.settings.readCheckBox(setting::ShowTipsAtStartup) == 0)
        return false;
    // The box is checked each time the window appears, whether shown at start-up or from the menu;
    // nothing is written until the user clicks it.
    chkLoadTipsAtStartup->setChecked(true);
    if (!LoadTips(kit::joinPath(services_.programFolder, tipFileName)))
        lblTipText->setText(kit::displayText(missingFileText()));
    return true;
}

bool frmTip::LoadTips(const QString& fileName)
{
    if (fileName.isEmpty() || !kit::FileExists(services_.paths, fileName))
        return false;
    QFile file(QString::fromStdString(services_.paths.toNative(fileName.toStdString()).string()));
    // A file that exists but cannot be opened throws instead of returning false.
    if (!file.open(QIODevice::ReadOnly))
        throw kit::pathFileAccessError();
    const QByteArray bytes = file.readAll();
    // The lines are appended to any tips already read, so a second call adds the lines of another
    // file.
    tips_.append(tipLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    ShowRandomTip();
    return true;
}

void frmTip::ShowRandomTip()
{
    // An empty list still gives tip number 1, and DisplayCurrentTip then shows nothing.
    CurrentTip = tipNumber(tips_.size(), services_.random());
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    // The guard keeps an empty list from reading index 0.
    if (!tips_.isEmpty())
        lblTipText->setText(tips_.at(CurrentTip - 1));
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    services_.settings.writeCheckBox(setting::ShowTipsAtStartup, chkLoadTipsAtStartup->isChecked());
}

void frmTip::cmdNextTip_Click()
{
    ShowRandomTip();
}

void frmTip::cmdOK_Click()
{
    accept();
}

}
