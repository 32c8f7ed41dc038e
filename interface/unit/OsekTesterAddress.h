#pragma once

#include <QString>

namespace quilmar {

// The tester address that a unit's OSEK_ECU in Can32.ini names: its last two
// characters, in upper case ("0xfa" and "0xFA" name FA; a value of one
// character is taken whole). The main window's box shows it as it is, the CAN
// window's list with "0x" before it.
QString osekTesterAddress(const QString& osekEcu);

}
