#pragma once

#include "core/windows/CoreWindows.h"
#include "platform/paths/PathMapper.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace quilmar {

class QuilmarSettings;

// "Tips und Tricks": one tip of TIPOFDAY.TXT in the program folder, chosen at
// random, and the switch that shows the window at start-up.
class frmTip : public QDialog {
    Q_OBJECT
public:
    struct Services {
        QuilmarSettings& settings;
        const kit::PathMapper& paths;
        QString programFolder; // Windows form
        // A random number in [0, 1).
        std::function<double()> random;
    };

    explicit frmTip(const Services& services, QWidget* parent = nullptr);

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdOK = nullptr;

    // The load step; false when the start-up asks and the start-up display
    // is switched off, so the window unloads at once and does not appear.
    bool Form_Load(TipRequest request);

    // Reads the tips of the file (Windows form) and shows one; false, with
    // nothing read, for an empty name or a file that is not there.
    bool LoadTips(const QString& fileName);
    void DisplayCurrentTip();

    void chkLoadTipsAtStartup_Click();
    void cmdNextTip_Click();
    void cmdOK_Click();

    const QStringList& tips() const { return tips_; }
    int CurrentTip = 0;

private:
    void ShowRandomTip();

    Services services_;
    QStringList tips_;
};

}
