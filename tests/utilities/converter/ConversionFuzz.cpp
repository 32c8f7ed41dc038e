// Any text typed into any box converts without a crash or undefined
// behaviour, and the typed box keeps its text.
#include "utilities/converter/Conversion.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (zifferon::afterDecimalTyped(text).decimal != text || zifferon::afterHexTyped(text).hex != text
        || zifferon::afterCharactersTyped(text).characters != text)
        std::abort();
    return 0;
}
