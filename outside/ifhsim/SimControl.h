#pragma once

// What a test can ask the simulated interface handler besides its seven entry
// points: the calls it has seen, and a gate that holds calls until the test
// lets them go.
//
// Every entry point and every function call is an event: "startup:<interface>",
// "check:<version>", "lock", "unlock", "exit", "shutdown", and the function's
// name ("GETVERSION", "SENDECUTEL"), for INIT with ":<parameter>:<text>", for
// NOTIFYCONFIG and PASSSETCONFIG with ":<name>=<value>". A call's event
// occurs as it enters, before it holds or waits at the gate.
//
// A test in another process reads the events from the file that the
// environment variable KIT_IFHSIM_EVENTS names: each is appended to it as a
// line of its own when it occurs.
#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

// The events since the library was loaded or last reset, one a line, in
// order; status polls are only counted. Valid until the next call.
SIM_EXPORT const char* simEvents();
// How often an event (its name, without the part after ":") occurred.
SIM_EXPORT unsigned simCount(const char* event);
// Waits until the event has occurred at least count times, at most timeoutMs
// milliseconds; 1 when it has, 0 when the time ran out.
SIM_EXPORT int simAwait(const char* event, unsigned count, unsigned timeoutMs);
// Lets the calls that wait at the gate ("gate" in their data) return, and
// every later one pass, until the next reset.
SIM_EXPORT void simOpenGate();
// Forgets the events, the counts, the pending function and the stored items,
// and closes the gate.
SIM_EXPORT void simReset();

using SimEventsFn = const char* (*)();
using SimCountFn = unsigned (*)(const char*);
using SimAwaitFn = int (*)(const char*, unsigned, unsigned);
using SimOpenGateFn = void (*)();
using SimResetFn = void (*)();
