#pragma once

#include <QString>

namespace kit {
class Prompter;
}

namespace quilmar {

// What the user types before it becomes a job argument.

// A vehicle series names the description of the series' jobs ("K40_2"). It
// holds nothing that could change a job's arguments: no ";", no quotes, no
// control characters, and only characters Windows-1252 holds.
bool isSeries(const QString& text);

// A vehicle identification number: 17 letters and digits.
bool isIdentificationNumber(const QString& text);

// An integration level is one of three pieces of an argument separated by
// ";", so it holds no ";".
bool isIntegrationLevel(const QString& text);

// "Vorgang wurde vom Benutzer abgebrochen!"
void showCancelled(kit::Prompter& prompter);

}
