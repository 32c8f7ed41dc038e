#pragma once

#include "Ifh32/telegram/IfhCall.h"
#include "outside/ifhrun/Script.h"

#include <string>

namespace ifhrun {

// Runs script steps against a loaded handler's entries and describes each
// result in one line:
//
//   GETVERSION result=0 parameter=0 length=27 hex=53494D... text="SIM interface handler 1.00" ms=1
//
// result is the entry's IFH error (0 success), parameter, length and data
// those of the output record; text shows data that are printable (a final
// zero byte aside); PASSGETCONFIG shows its record as config=, id=, type= and
// value=, GETPOWERSTATE its four words; poll adds the number of polls.
class Runner {
public:
    explicit Runner(const ifh::IfhEntries& entries);

    std::string startup(const std::string& iniFile);
    std::string run(const Step& step);
    std::string shutdown();

private:
    std::string call(const Step& step);
    std::string poll();

    const ifh::IfhEntries& entries_;
};

}
