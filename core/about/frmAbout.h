#pragma once

#include "core/about/SysInfo.h"
#include "platform/shell/ShellOpener.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace quilmar {

// "Info zu Quilmar": title, version and description of the program, the
// warranty disclaimer, a mail link to the maker and the maker's web address,
// and the start of the system information program.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    struct Services {
        SysInfo::Services sysInfo;
        kit::ShellOpener& shell;
    };

    explicit frmAbout(const Services& services, QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QTextBrowser* RichTextBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    // Fills the caption and the labels from the program's version data.
    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    // The mail to the maker.
    void Label1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Services services_;
    SysInfo sysInfo_;
};

}
