#include "platform/error/FileErrors.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The windows are German: every failure the kit raises itself is described
// in German under the number the Windows kit gave it.
TEST(ErrorTable, FailuresKeepTheirNumbersWithGermanDescriptions)
{
    const std::pair<kit::AppError, kit::AppError> cases[] = {
        {kit::invalidCall(), {5, u"Ungültiger Prozeduraufruf oder ungültiges Argument"_s}},
        {kit::appError(13), {13, u"Typen unverträglich"_s}},
        {kit::fileNotFound(), {53, u"Datei nicht gefunden"_s}},
        {kit::fileAlreadyExists(), {58, u"Datei existiert bereits"_s}},
        {kit::permissionDenied(), {70, u"Zugriff verweigert"_s}},
        {kit::pathFileAccessError(), {75, u"Fehler beim Zugriff auf Pfad/Datei"_s}},
        {kit::pathNotFound(), {76, u"Pfad nicht gefunden"_s}},
        {kit::appError(383), {383, u"Eigenschaft 'Text' ist schreibgeschützt"_s}},
    };
    for (const auto& [error, expected] : cases) {
        EXPECT_EQ(error.number, expected.number);
        EXPECT_EQ(error.description, expected.description);
    }
    EXPECT_TRUE(kit::errorDescription(12345).empty());
}

}
