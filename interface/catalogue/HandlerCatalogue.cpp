/*
 * Maps the handler libraries found in a BIN folder to the interface names they offer, testing each
 * library file's existence through the path mapper.
 */
#include "interface/catalogue/HandlerCatalogue.h"

#include "common/helpers/FileExists.h"
#include "common/paths/JoinPath.h"
#include "core/paths/ToolFolder.h"

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

struct Entry {
    QString library;
    QStringList names;
};

// In the order the libraries are looked for.
const Entry catalogue[] = {
    {u"CAN32.dll"_s, {u"STD:CAN"_s}},
    {u"XEnet32.dll"_s, {u"ENET"_s}},
    {u"XVexa32.dll"_s, {u"VEXA"_s}},
    {u"XVexaC32.dll"_s, {u"VEXAC"_s}},
    {u"OMITEC32.dll"_s, {u"STD:OMITEC"_s}},
    {u"FUNK32.dll"_s, {u"STD:FUNK"_s}},
    {u"XRemot32.dll"_s, {u"REMOTE"_s, u"REMOTE:"_s}},
    {u"OBD32.dll"_s, {u"STD:OBD"_s}},
};

}

HandlerCatalogue::HandlerCatalogue(const kit::PathMapper& paths)
    : paths_(paths)
{
}

QStringList HandlerCatalogue::interfacesIn(const QString& binFolder) const
{
    QStringList names;
    // Libraries are tested in table order, and each present one appends all its names. E.g. a
    // folder holding only XEnet32.dll and XRemot32.dll yields ENET, REMOTE, REMOTE:, and a folder
    // with none yields an empty list.
    for (const Entry& entry : catalogue) {
        if (kit::FileExists(paths_, kit::joinPath(binFolder, entry.library)))
            names += entry.names;
    }
    return names;
}

}
