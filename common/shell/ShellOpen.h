#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"
#include "platform/shell/ShellOpener.h"

#include <QString>
#include <QUrl>

namespace kit {

// Every hand-off to the desktop goes through these two: what no program
// could open, or what could not be handed over, is said in a box naming it,
// instead of nothing happening. Where the desktop answers only after the
// hand-off, the box comes then, so the prompter must live as long as the
// shell opener. A program that was found and failed says so itself: no box.

// The document, a path in Windows form, opened with the desktop's program for
// it; the boxes name it as it is spelled on disk, with its native path. One
// whose drive maps to no folder is not handed over. Whether it was handed
// over.
bool OpenDocument(ShellOpener& shell, Prompter& prompter, const PathMapper& paths, const QString& document);

// A web, telnet or mail address opened with the desktop's program for it;
// the boxes name it as platform/shell/HandOffName.h does. Whether it was
// handed over.
bool OpenAddress(ShellOpener& shell, Prompter& prompter, const QUrl& address);

}
