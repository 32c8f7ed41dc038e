#pragma once

#include "core/startup/InterfaceCatalogue.h"
#include "platform/paths/PathMapper.h"

namespace quilmar {

// The interface-handler libraries the kit knows and the interface names each
// offers. A library counts as present when a file of its Windows name lies in
// the BIN folder (names compared without regard to case).
class HandlerCatalogue : public InterfaceCatalogue {
public:
    explicit HandlerCatalogue(const kit::PathMapper& paths);

    QStringList interfacesIn(const QString& binFolder) const override;

private:
    const kit::PathMapper& paths_;
};

}
