#pragma once

#include <QString>
#include <QStringList>

namespace quilmar::datafile {

// quilmar.dat in the program folder, read and written through ReadIni and
// WriteIni only; the program never creates it.
inline const QString FileName = QStringLiteral("quilmar.dat");
inline const QString LoadData = QStringLiteral("load-data");
inline const QString Interfaces = QStringLiteral("Interface");
inline const QString Series = QStringLiteral("Baureihen");
inline const QString RemoteServers = QStringLiteral("Server");
inline const QString RemoteModeServers = QStringLiteral("BRIMO");
inline const QString LiveUpdate = QStringLiteral("LiveUpdate");
inline const QString DaysBetweenReminders = QStringLiteral("DTC");

// The items of a list value: the texts between commas, a last item without a
// comma behind it included, empty items skipped.
QStringList listItems(const QString& value);

}
