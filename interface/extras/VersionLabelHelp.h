#pragma once

namespace kit {
class Prompter;
}

namespace quilmar {

// The right-button help of the interface software version label: what its
// green and red text colours mean.
void Label_Interface_Version_MouseDown(kit::Prompter& prompter, int button, int shift, float x, float y);

}
