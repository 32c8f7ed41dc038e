#pragma once

#include <QString>
#include <QStringList>

namespace quilmar {

// The interface names offered by the interface-handler libraries present in
// the runtime's BIN folder, in the catalogue's order. The catalogue belongs
// to the interface panel; the start-up fills the interface list from it.
class InterfaceCatalogue {
public:
    virtual ~InterfaceCatalogue() = default;

    virtual QStringList interfacesIn(const QString& binFolder) const = 0;
};

}
