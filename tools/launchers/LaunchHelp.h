#pragma once

namespace kit {
class Prompter;
}

namespace quilmar {

class ToolFolderTable;

// The right-button help of the launch buttons: a press with the right button
// (2) shows what the button does; other buttons show nothing.
class LaunchHelp {
public:
    LaunchHelp(kit::Prompter& prompter, ToolFolderTable& tools);

    void Command14_MouseDown(int button, int shift, float x, float y);
    void Command5_MouseDown(int button, int shift, float x, float y);
    void Command7_MouseDown(int button, int shift, float x, float y);
    void Command1_MouseDown(int button, int shift, float x, float y);
    void Command3_MouseDown(int button, int shift, float x, float y);
    void Command4_MouseDown(int button, int shift, float x, float y);

private:
    kit::Prompter& prompter_;
    ToolFolderTable& tools_;
};

}
