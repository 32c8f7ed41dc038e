#pragma once

#include <array>

namespace quilmar {

class MainWindowFrame;
struct InterfacePanelControls;

// The main window's layouts. The interface panel's controls lie in rows in
// the frame Frame2; the frame's height decides which rows the user sees, the
// window grows and shrinks with the frame:
//   0  the interface row and the second row (every local interface),
//   1  also the remote mode row and the two connection-manager rows ("REMOTE:"),
//   2  also the remote mode and port row ("REMOTE").
// The rows lie under each other, each as high as its tallest control needs
// at the window's font, so a row that is shown is shown whole and a row that
// is not lies wholly below the frame's edge.
class FormLayout {
public:
    // Places the rows.
    FormLayout(InterfacePanelControls& panel, MainWindowFrame& frame);

    // The layout 0, 1 or 2; any other number throws std::out_of_range.
    void SetFormLayout(int layout);

    static constexpr int RowCount = 5;

private:
    void placeRows();

    InterfacePanelControls& panel_;
    MainWindowFrame& frame_;
    // The bottom of each row in the frame, in pixels.
    std::array<int, RowCount> rowBottom_ {};
};

}
