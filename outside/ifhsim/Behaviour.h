#pragma once

#include <cstdint>
#include <vector>

namespace ifhsim {

// What the request data tell the simulated handler to do: a text of
// instructions separated by ";", for example "delay=800;echo":
//   delay=<ms>  the function stays busy this long after its call
//   hold=<ms>   the call itself takes this long before it returns
//   gate        the call itself waits until the test opens the gate
//   error=<n>   the call returns IFH error n at once
//   fail=<n>    after its delay the function fails with error number n
//   echo        the function's result data are the request data
// Anything else in the data is ignored.
struct Behaviour {
    int delayMs = 0;
    int holdMs = 0;
    bool gate = false;
    std::uint16_t error = 0;
    std::int16_t fail = 0;
    bool echo = false;
};

Behaviour parseBehaviour(const std::uint8_t* data, std::uint16_t length);

}
