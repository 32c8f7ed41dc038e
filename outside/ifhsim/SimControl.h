#pragma once

// What a test can ask the simulated interface handler besides its seven entry
// points: the calls it has seen.
//
// Every entry point and every function call is an event: "startup:<interface>",
// "check:<version>", "lock", "unlock", "exit", "shutdown", and the function's
// name ("GETVERSION", "SENDECUTEL"), for INIT with ":<parameter>:<text>", for
// NOTIFYCONFIG and PASSSETCONFIG with ":<name>=<value>".
#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

// The events since the library was loaded or last reset, one a line, in
// order; status polls are only counted. Valid until the next call.
SIM_EXPORT const char* simEvents();
// How often an event (its name, without the part after ":") occurred.
SIM_EXPORT unsigned simCount(const char* event);
// Forgets the events, the counts, the pending function and the stored items.
SIM_EXPORT void simReset();

using SimEventsFn = const char* (*)();
using SimCountFn = unsigned (*)(const char*);
using SimResetFn = void (*)();
