#pragma once

#include "platform/reach/HostProbe.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace kit::test {

// Answers for the hosts the test names reachable; records every host asked.
class FakeHostProbe : public HostProbe {
public:
    bool reachable(const QString& host) override
    {
        asked += host;
        return answering.contains(host);
    }

    QSet<QString> answering;
    QStringList asked;
};

}
