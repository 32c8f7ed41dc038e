#pragma once

class QLabel;

namespace quilmar {

// The text colour of the interface version label: green (the kit's 32768)
// when the version is the reference version, red (255) otherwise, also while
// no version is known.
void setVersionColour(QLabel& label, bool isReference);

}
