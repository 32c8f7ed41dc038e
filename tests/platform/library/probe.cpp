// C linkage and default visibility let dlsym find it by its plain name.
extern "C" __attribute__((visibility("default"))) int kitLibraryProbe()
{
    return 42;
}
