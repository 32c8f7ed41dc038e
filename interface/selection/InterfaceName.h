#pragma once

#include <QString>

namespace quilmar {

// The branches of the interface selection.
enum class InterfaceBranch {
    Can,        // "STD:CAN"
    Obd,        // "STD:OBD"
    VexaCan,    // "VEXAC"
    Vexa,       // "VEXA"
    KernelBus,  // "KBUS"
    Ads,        // "ADS"
    Remote,     // "REMOTE"
    RemoteMode, // "REMOTE:" and a mode
    Gateway,    // "ENET"
    Omitec,     // "STD:OMITEC"
    Other,      // "STD:FUNK", the empty text, any other name
};

inline const QString remoteModePrefix = QStringLiteral("REMOTE:");

// The interface text as the selection compares it: "REMOTE:" when its first
// seven characters are "REMOTE:" in any case, else the whole text in upper
// case.
QString classifiedName(const QString& interfaceText);

InterfaceBranch branchOf(const QString& classifiedName);

}
