#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quilmar::multiflash {

// A job's state in the job table, compared as a number.
enum class JobState { Waiting = 0, Running = 1, Finished = 2 };

// One job of the job file: the instance that runs it, its state and the
// result its protocol gave.
struct JobRow {
    int instance = 0;
    JobState state = JobState::Waiting;
    QString result;
};

// One flash-tool instance: the interface and unit its jobs share, and whether
// one of them runs.
struct InstanceRow {
    QString interfaceName;
    QString unit;
    bool busy = false;
};

// The lines of Tab_State.txt (instance rows) and Tab_Inst.txt (job rows): the
// columns joined by two blanks, one line per row numbered from 1, and an empty
// line after the last, as the other tools that read them expect.
QStringList instanceTableLines(const std::vector<InstanceRow>& instances);
QStringList jobTableLines(const std::vector<JobRow>& jobs);

}
