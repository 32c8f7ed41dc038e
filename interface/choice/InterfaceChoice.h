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

// The interface chosen in the interface panel's box, by its text. The
// branches compare the name without regard to case; the unit box, the tool
// set's tester question and the test stand compare the text as it is shown
// (the "shows..." tests).
class InterfaceChoice {
public:
    InterfaceChoice() = default;
    explicit InterfaceChoice(QString text);

    // The box's text as it is.
    const QString& text() const { return text_; }
    // The text in upper case, as the runtime INI gets it.
    QString name() const;
    bool isEmpty() const { return text_.isEmpty(); }

    // The name as the selection keeps it: "REMOTE:" for every remote mode,
    // else the whole name.
    QString classifiedName() const;
    InterfaceBranch branch() const;

    bool isCan() const { return branch() == InterfaceBranch::Can; }
    bool isObd() const { return branch() == InterfaceBranch::Obd; }
    bool isGateway() const { return branch() == InterfaceBranch::Gateway; }
    bool isOmitec() const { return branch() == InterfaceBranch::Omitec; }
    // "REMOTE" alone.
    bool isRemote() const { return branch() == InterfaceBranch::Remote; }
    // "REMOTE:" and a mode, the prefix in any case.
    bool isRemoteMode() const { return branch() == InterfaceBranch::RemoteMode; }
    // Either of the two: the handler pair reads the remote host.
    bool isRemoteOrMode() const { return isRemote() || isRemoteMode(); }
    // The mode's name after "REMOTE:", upper case.
    QString remoteMode() const;

    // The text is exactly "STD:CAN", case included.
    bool showsCan() const;
    // The text is exactly "VEXA", case included.
    bool showsVexa() const;

private:
    QString text_;
};

}
