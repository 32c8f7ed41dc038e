/*
 * A dialog with a header-less tree, a percent progress bar with a lamp beside it, and OK and close
 * buttons. OK accepts the dialog and close rejects it, so the caller can tell the two apart by its
 * result.
 */
#include "tools/multiflash/frm_MultiBatchMonitor.h"

#include "core/widgets/LedIndicator.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace quilmar {

frm_MultiBatchMonitor::frm_MultiBatchMonitor(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(u"Quilmar / Multi Batch Monitor"_s);

    TreeView1 = new QTreeWidget(this);
    TreeView1->header()->hide();
    // The minimum size fits about 50 'x' characters across and 16 text lines down.
    TreeView1->setMinimumSize(fontMetrics().horizontalAdvance(QString(50, u'x')), fontMetrics().height() * 16);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setFormat(u"%p%"_s);
    LED1 = new LedIndicator(this);
    LED1->setShape(1);
    LED1->setValue(false);
    // The lamp is a square of one text line plus 4 pixels.
    const int lamp = fontMetrics().height() + 4;
    LED1->setFixedSize(lamp, lamp);
    cmd_OK = new QPushButton(u"OK"_s, this);
    Cmd_Close = new QPushButton(u"Schließen"_s, this);
    // Neither button becomes the default just by getting focus.
    cmd_OK->setAutoDefault(false);
    Cmd_Close->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(TreeView1, 0, 0, 1, 4);
    grid->addWidget(LED1, 1, 0);
    grid->addWidget(ProgressBar1, 1, 1, 1, 3);
    grid->addWidget(cmd_OK, 2, 2);
    grid->addWidget(Cmd_Close, 2, 3);
    // Only column 1 stretches, so the progress bar takes any extra width and the buttons in
    // columns 2 and 3 stay at the right.
    grid->setColumnStretch(1, 1);

    connect(cmd_OK, &QPushButton::clicked, this, &frm_MultiBatchMonitor::cmd_OK_Click);
    connect(Cmd_Close, &QPushButton::clicked, this, &frm_MultiBatchMonitor::Cmd_Close_Click);
}

void frm_MultiBatchMonitor::cmd_OK_Click()
{
    accept();
}

void frm_MultiBatchMonitor::Cmd_Close_Click()
{
    reject();
}

}
