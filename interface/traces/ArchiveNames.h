#pragma once

#include <QDateTime>
#include <QString>

namespace quilmar::archive {

// user, "_", the short date, "_", the first two characters of the time text,
// "-" and its fourth and fifth ("14:35:07" gives "14-35"). Characters that a
// folder name cannot hold (the locale's "/" or ":") become "-". Date and
// time are the default locale's, as the general date shows them.
QString archiveBase(const QString& user, const QDateTime& moment);

// Whether a name the user typed may become part of a folder or file name in
// the trace folder: no path separator, drive colon, "..", control character
// or any of the characters the input boxes forbid.
bool acceptableName(const QString& name);

// The prompt of the folder boxes, which names the trace folder.
QString folderPrompt(const QString& traceFolder);

// The prompt of the fault description box.
QString descriptionPrompt();

// The box that refuses a typed name.
QString refusedNameText(const QString& name);

}
