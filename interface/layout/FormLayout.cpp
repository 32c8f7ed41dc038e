#include "interface/layout/FormLayout.h"

#include "core/controls/ControlSets.h"
#include "core/windowframe/MainWindowFrame.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace quilmar {

namespace {

// Twips as the kit gives its sizes; 15 make one pixel on a 96-dpi screen.
int px(int twips)
{
    return (twips + 7) / 15;
}

// Window height and width of each layout in twips, and how many rows the
// frame shows. The frame ends below its last row shown.
struct Layout {
    int windowHeight;
    int windowWidth;
    int rows;
};

constexpr std::array<Layout, 3> layouts = {{
    {3730, 4740, 2},
    {4570, 4740, 5},
    {3980, 4740, 3},
}};

// The first row's top and the space between two rows, and between the last
// row shown and the frame's lower edge, so the next row lies wholly below it.
constexpr int firstRowTopTwips = 240;
constexpr int rowGap = 4;

struct Row {
    int heightTwips;
    std::vector<QWidget*> controls;
};

}

FormLayout::FormLayout(InterfacePanelControls& panel, MainWindowFrame& frame)
    : panel_(panel)
    , frame_(frame)
{
    placeRows();
}

void FormLayout::placeRows()
{
    InterfacePanelControls& p = panel_;
    const Row rows[RowCount] = {
        {315, {p.Combo1, p.Combo3, p.APItrc_Value}},
        {315, {p.Combo2, p.Command8, p.Combo7, p.Label_Interface_Version, p.Combo_RetryComm, p.IfhTrc_Value}},
        {315, {p.Combo5, p.DD_Port}},
        {255, {p.Command12, p.Option3, p.Label3}},
        {255, {p.Command13, p.Option4, p.Label4}},
    };
    // Below the frame's caption.
    p.Frame2->ensurePolished();
    int top = std::max(px(firstRowTopTwips), p.Frame2->contentsRect().top());
    for (int index = 0; index < RowCount; ++index) {
        const Row& row = rows[index];
        int height = px(row.heightTwips);
        for (QWidget* control : row.controls)
            height = std::max(height, control->sizeHint().height());
        for (QWidget* control : row.controls)
            control->setGeometry(control->x(), top, control->width(), height);
        rowBottom_[index] = top + height;
        top += height + rowGap;
    }
    // The tester address beside the frame.
    p.Tester_ID->resize(p.Tester_ID->width(), std::max(p.Tester_ID->height(), p.Tester_ID->sizeHint().height()));
}

void FormLayout::SetFormLayout(int layout)
{
    const Layout& sizes = layouts.at(static_cast<std::size_t>(layout));
    QGroupBox& frame = *panel_.Frame2;
    frame.resize(frame.width(), rowBottom_[sizes.rows - 1] + rowGap);
    // The window grows where the frame needs more room than the kit's size.
    frame_.setWindowSizeTwips(sizes.windowHeight, sizes.windowWidth);
}

}
