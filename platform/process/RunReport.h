#pragma once

namespace kit {

// What kit-runwatch tells the program that started it, one message per
// packet on descriptor 3 (a sequenced-packet socket), and the starter's one
// answer: a byte once it has taken hold of the program's process.
struct RunReport {
    enum Kind : int {
        // The program runs; value: its process id. The watcher collects
        // nothing until the starter has answered, so the id stays its own.
        Started,
        // The working folder could not be entered; value: errno.
        FolderFailed,
        // The program could not be started; value: errno.
        StartFailed,
        // The program's own process has ended; value: its wait status.
        ProgramEnded,
    } kind;
    int value;
};

}
