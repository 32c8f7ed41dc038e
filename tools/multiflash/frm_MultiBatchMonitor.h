#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace quilmar {

class LedIndicator;

// Quilmar / Multi Batch Monitor: a tree of the run, its progress in percent
// and a lamp. Nothing fills them; the scheduler runs without this window.
class frm_MultiBatchMonitor : public QDialog {
    Q_OBJECT
public:
    explicit frm_MultiBatchMonitor(QWidget* parent = nullptr);

    QTreeWidget* TreeView1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    LedIndicator* LED1 = nullptr;
    QPushButton* cmd_OK = nullptr;
    QPushButton* Cmd_Close = nullptr;

    void cmd_OK_Click();
    void Cmd_Close_Click();
};

}
