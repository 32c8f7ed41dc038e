#pragma once

#include "platform/paths/PathMapper.h"

#include <QString>
#include <QStringList>

namespace quilmar {

// The interface-handler libraries the kit knows and the interface names each
// offers. A library counts as present when a file of its Windows name lies in
// the BIN folder (names compared without regard to case).
class HandlerCatalogue {
public:
    explicit HandlerCatalogue(const kit::PathMapper& paths);

    // The interface names offered by the libraries present, in the
    // catalogue's order.
    QStringList interfacesIn(const QString& binFolder) const;

private:
    const kit::PathMapper& paths_;
};

}
