// A stand-in for a library of the suite that the kit only finds and reads the
// version of (the flash tool's server library). It offers nothing.
extern "C" int kitStandinLibrary()
{
    return 0;
}
