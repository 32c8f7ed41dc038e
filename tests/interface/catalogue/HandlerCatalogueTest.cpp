/*
 * Tests HandlerCatalogue::interfacesIn, which lists the interface names of the handler libraries
 * found in a folder given as a Windows path. A PathMapper maps "C:" onto a temporary folder, so
 * the test's Windows paths resolve to real files created there. The result follows the catalogue's
 * own order, not the order in which files are created.
 */
#include "interface/catalogue/HandlerCatalogue.h"
#include "tests/platform/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HandlerCatalogueTest : public testing::Test {
protected:
    // The BIN folder exists even in tests that add no library, so an empty result comes from the
    // contents and not from a missing folder.
    void SetUp() override { std::filesystem::create_directories(bin); }
    // Only the presence of the file counts, so an empty file is enough.
    void present(const std::string& file) { kit::test::writeFile(bin / file, ""); }

    kit::test::TempFolder temp;
    std::filesystem::path bin = temp / "c" / "CORVANE" / "BIN";
    kit::PathMapper paths {{{"C:", temp / "c"}}};
    quilmar::HandlerCatalogue catalogue {paths};
};

TEST_F(HandlerCatalogueTest, EveryLibraryAddsItsNamesInTheCataloguesOrder)
{
    // Eight files give nine names, so at least one library adds more than one name, here REMOTE
    // and REMOTE: side by side.
    for (const char* file : {"OBD32.dll", "XRemot32.dll", "FUNK32.dll", "OMITEC32.dll", "XVexaC32.dll", "XVexa32.dll",
                             "XEnet32.dll", "CAN32.dll"})
        present(file);
    EXPECT_EQ(catalogue.interfacesIn(u"C:\\CORVANE\\BIN"_s),
              (QStringList {u"STD:CAN"_s, u"ENET"_s, u"VEXA"_s, u"VEXAC"_s, u"STD:OMITEC"_s, u"STD:FUNK"_s,
                            u"REMOTE"_s, u"REMOTE:"_s, u"STD:OBD"_s}));
}

TEST_F(HandlerCatalogueTest, LibraryNamesCountInAnyCase)
{
    for (const char* file : {"obd32.DLL", "xremot32.dll", "Funk32.Dll", "omitec32.DLL", "XVEXAC32.DLL", "xvexa32.dll",
                             "xenet32.DLL", "can32.dll"})
        present(file);
    // Both the file names and the folder path match in any letter case.
    EXPECT_EQ(catalogue.interfacesIn(u"c:\\corvane\\bin"_s),
              (QStringList {u"STD:CAN"_s, u"ENET"_s, u"VEXA"_s, u"VEXAC"_s, u"STD:OMITEC"_s, u"STD:FUNK"_s,
                            u"REMOTE"_s, u"REMOTE:"_s, u"STD:OBD"_s}));
}

TEST_F(HandlerCatalogueTest, OnlyLibrariesPresentCount)
{
    present("obd32.DLL");
    present("libCAN32.so");
    // A directory named like a library does not count, a name with a prefix or another extension
    // does not count, and a trailing backslash on the folder is accepted.
    std::filesystem::create_directories(bin / "XEnet32.dll");
    EXPECT_EQ(catalogue.interfacesIn(u"C:\\CORVANE\\BIN\\"_s), QStringList {u"STD:OBD"_s})
        << "the Windows name counts, in any case, and only as a file";
    // A folder that does not exist gives an empty list instead of failing.
    EXPECT_EQ(catalogue.interfacesIn(u"C:\\CORVANE\\ECU"_s), QStringList {});
}

}
