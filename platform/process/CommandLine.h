#pragma once

#include "platform/process/ProcessStarter.h"

#include <QString>
#include <QStringList>

namespace kit {

// A command line of the kit, put together piece by piece as the kit writes it,
// turned into a program and an argument list by one rule:
//
// - The kit's own text is split at blanks: each blank-separated piece is one
//   argument, and a run of blanks gives no empty argument.
// - A value taken from one control or file (a folder, a path, an interface
//   name, a series) is never split: it stays inside its argument, blanks
//   included. An empty value adds nothing.
// - Text and values that touch, with no blank between them, make one argument
//   ("-BATCH=" and a path).
// - Windows-form paths stay in Windows form; the starter and the started tools
//   map them through the drive map.
// - The first argument is the program.
//
// So folder & "\Braxload.EXE qvr_" & series, with the folder
// "C:\Program Files\BRAX" and the series "K40", starts the program
// "C:\Program Files\BRAX\Braxload.EXE" with the one argument "qvr_K40"; and
// " -RUN " & " -INTERFACE=" gives "-RUN" and "-INTERFACE=".
class CommandLine {
public:
    CommandLine& text(const QString& text);
    CommandLine& value(const QString& value);

    // Every argument, the program first.
    QStringList pieces() const { return pieces_; }

    // The start of the program with the arguments after it.
    ProcessStart start(WindowStyle window = WindowStyle::NormalFocus) const;

private:
    QStringList pieces_;
    // The last piece has not been ended by a blank, so what follows joins it.
    bool open_ = false;
};

}
