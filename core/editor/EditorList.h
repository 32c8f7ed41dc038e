#pragma once

#include "platform/paths/PathMapper.h"

#include <QString>
#include <QStringList>

namespace quilmar {

// The editors frm_EDITOR offers, in upper case: the usual editors of a
// workstation that exist here, in a fixed order, then the user's own editor
// when it exists. An entry may occur twice.
QStringList editorList(const kit::PathMapper& paths, const QString& systemDir, const QString& ownEditor);

}
