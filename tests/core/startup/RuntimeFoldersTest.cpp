/*
 * Checks runtimeFolders, which derives folders from the runtime INI's path. bin runs up to the
 * folder named BIN nearest to the file, matched in any case and only as a whole name. root is
 * everything before that folder, keeping its trailing separator. Otherwise the result is empty.
 */
#include "core/startup/RuntimeFolders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case {
    QString runtimeIni;
    QString root;
    QString bin;
};

TEST(RuntimeFolders, ComeFromTheFolderNamedBin)
{
    // Forward slashes and UNC prefixes are kept as given, a doubled separator before the file name
    // is dropped from bin, and a subfolder below BIN still finds it.
    const Case cases[] = {
        {u"C:\\CORVANE\\BIN\\corvane.ini"_s, u"C:\\CORVANE\\"_s, u"C:\\CORVANE\\BIN"_s},
        // "BIN" inside another folder's name is no BIN folder.
        {u"C:\\ROBIN\\CORVANE\\BIN\\corvane.ini"_s, u"C:\\ROBIN\\CORVANE\\"_s, u"C:\\ROBIN\\CORVANE\\BIN"_s},
        {u"C:\\CORVANE\\bin\\corvane.ini"_s, u"C:\\CORVANE\\"_s, u"C:\\CORVANE\\bin"_s},
        {u"C:\\CORVANE\\BIN\\\\corvane.ini"_s, u"C:\\CORVANE\\"_s, u"C:\\CORVANE\\BIN"_s},
        {u"C:/CORVANE/Bin/corvane.ini"_s, u"C:/CORVANE/"_s, u"C:/CORVANE/Bin"_s},
        {u"\\\\SERVER\\KIT\\CORVANE\\BIN\\corvane.ini"_s, u"\\\\SERVER\\KIT\\CORVANE\\"_s, u"\\\\SERVER\\KIT\\CORVANE\\BIN"_s},
        // The BIN folder is the one nearest to the file.
        {u"D:\\BIN\\CORVANE\\BIN\\corvane.ini"_s, u"D:\\BIN\\CORVANE\\"_s, u"D:\\BIN\\CORVANE\\BIN"_s},
        {u"C:\\CORVANE\\BIN\\SUB\\corvane.ini"_s, u"C:\\CORVANE\\"_s, u"C:\\CORVANE\\BIN"_s},
    };
    for (const Case& c : cases) {
        const auto folders = quilmar::runtimeFolders(c.runtimeIni);
        ASSERT_TRUE(folders) << c.runtimeIni.toStdString();
        EXPECT_EQ(folders->root, c.root) << c.runtimeIni.toStdString();
        EXPECT_EQ(folders->bin, c.bin) << c.runtimeIni.toStdString();
    }
}

TEST(RuntimeFolders, NoneWithoutAFolderNamedBin)
{
    // No result when BIN is only part of a name (BINARY), when BIN is the last component and so no
    // folder, or for a bare name, a root-level file or an empty path.
    for (const QString& path : {u"C:\\CORVANE\\corvane.ini"_s, u"C:\\CORVANE\\BINARY\\corvane.ini"_s,
                                u"C:\\CORVANE\\BIN"_s, u"\\corvane.ini"_s, u"corvane.ini"_s, QString()})
        EXPECT_FALSE(quilmar::runtimeFolders(path)) << path.toStdString();
}

}
