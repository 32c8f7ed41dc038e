/*
 * Builds the About dialog. An icon and three text labels sit at the top, the disclaimer fills a
 * rich text browser, and the mail link and web address sit beside the OK and system information
 * buttons. The constructor fills in placeholder texts; Form_Load must be called afterwards to put
 * in the product's title, version and description. Label1 works as a link through the dialog's
 * event filter, which opens a mail with the current version. The system information button goes to
 * the dialog's own SysInfo, built from the same services.
 */
#include "core/about/frmAbout.h"

#include "common/shell/ShellOpen.h"
#include "core/about/Disclaimer.h"
#include "core/about/MailLink.h"
#include "core/state/ProductInfo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    // Plain text format keeps any < or & in the text from being read as rich text.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}

frmAbout::frmAbout(const Services& services, QWidget* parent)
    : QDialog(parent)
    , services_(services)
    , sysInfo_(services.sysInfo)
{
    setWindowTitle(u"Info zu meiner Anwendung"_s);

    picIcon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    // The style's standard computer icon, at its large icon size, stands in the icon place.
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(iconSize, iconSize));
    picIcon->setAlignment(Qt::AlignTop);
    lblTitle = plainLabel(u"Name der Anwendung"_s, this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // The title is bold, at one and a half times the label's inherited point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    lblVersion = plainLabel(u"Version"_s, this);
    lblDescription = plainLabel(u"Beschreibung"_s, this);
    lblDisclaimer = plainLabel(u"Disclaimer:"_s, this);
    RichTextBox1 = new QTextBrowser(this);
    RichTextBox1->setHtml(disclaimerText());
    RichTextBox1->setMinimumSize(460, 200);

    Label1 = plainLabel(u"EMail an den Entwickler!"_s, this);
    QFont linkFont = Label1->font();
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    QPalette linkPalette = Label1->palette();
    // Label1 is a plain QLabel dressed as a link: underlined, in the palette's link color, with a
    // pointing hand. Its click arrives through the event filter installed next.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    Label1->setPalette(linkPalette);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);
    Label2 = plainLabel(u"Update und Infos unter:"_s, this);
    Label3 = plainLabel(QString::fromUtf8(product::WebAddress), this);
    // The web address can be selected and copied, but it opens nothing.
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdOK = new QPushButton(u"OK"_s, this);
    // As the default button, OK answers Enter and closes the dialog through accept.
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(u"&Systeminfo..."_s, this);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    auto* head = new QHBoxLayout;
    head->addWidget(picIcon);
    head->addLayout(texts, 1);

    auto* links = new QGridLayout;
    links->addWidget(Label1, 0, 0, 1, 2);
    links->addWidget(Label2, 1, 0);
    links->addWidget(Label3, 1, 1);
    // The stretch on the empty third column keeps both link columns at their natural width.
    links->setColumnStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* foot = new QHBoxLayout;
    foot->addLayout(links, 1);
    foot->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(lblDisclaimer);
    // Only the disclaimer grows in height when the dialog is resized.
    layout->addWidget(RichTextBox1, 1);
    layout->addLayout(foot);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load()
{
    const QString title = QString::fromUtf8(product::Title);
    setWindowTitle(u"Info zu "_s + title);
    lblTitle->setText(title);
    lblVersion->setText(u"Version "_s + product::versionText());
    lblDescription->setText(QString::fromUtf8(product::Description));
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    // SysInfo shows its own box when no program is found, so nothing more is needed here.
    sysInfo_.StartSysInfo();
}

void frmAbout::Label1_Click()
{
    // Boxes about the mail go through the system information services' prompter. OpenAddress may
    // show them only once the desktop answers, so that prompter must outlive the shell opener.
    kit::OpenAddress(services_.shell, services_.sysInfo.prompter, mailLink(product::versionText()));
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release on Label1 counts, and that event is consumed. Every other event
    // goes on to QDialog.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}
