#pragma once

#include <cstdint>

// What a test scripts into the fake network library and reads back from it,
// through the one entry fakeNetControl().
extern "C" {

// One outcome of __nmpReceiveMsg.
struct FakeNetReceive {
    // Below 0: the receive fails with this network error. Else the bytes arrive.
    std::int16_t error;
    const std::uint8_t* bytes;  // copied when queued
    std::uint16_t length;
    // Non-zero: the sequence field becomes the last sent request's plus sequenceDelta.
    int sequenceFromRequest;
    std::int32_t sequenceDelta;
    // How often the outcome is delivered (at least once).
    int times;
    // Handed to the clock hook before each delivery.
    int takesMs;
};

struct FakeNetControl {
    // Empties the script, the captures and the log.
    void (*reset)();
    // With nothing queued a receive takes its whole time-out and fails with -10.
    void (*queueReceive)(const FakeNetReceive* outcome);
    // Results of the next connects and sends, in order; 0 once they are used up.
    void (*queueConnectResult)(std::int16_t result);
    void (*queueSendResult)(std::int16_t result);
    // What __nmpIsConnected answers (0 while the connection stands).
    void (*setConnectedResult)(std::int16_t result);
    // Called with the time each receive takes.
    void (*setClockHook)(void (*advance)(int ms));
    // Every telegram handed to __nmpSendMsg, failed sends included.
    int (*sentCount)();
    const std::uint8_t* (*sent)(int index, std::uint16_t* length);
    // The calls made, as "name arguments;" one after the other.
    const char* (*calls)();
};

}
