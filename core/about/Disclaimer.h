#pragma once

#include <QString>

namespace quilmar {

// The warranty disclaimer the About window shows, as rich text.
QString disclaimerText();

}
