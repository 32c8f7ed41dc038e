#pragma once

#include <QComboBox>

namespace kit {

// Makes the box an editable list as the kit's windows have them: what the
// user types stays as typed. Qt's own editable box completes a typed text to
// the first entry that begins with it ("REMOTE" to "REMOTE:"), and builds
// that completer and its list's popup for every box, which costs each window
// time while it is set up; the popup is built the first time it opens.
void makeEditable(QComboBox& box);

}
