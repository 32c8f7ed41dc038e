#pragma once

#include <QString>

namespace quilmar {

// What Quilmar tells about itself: its title, description and version (major,
// minor, revision), the build date the caption shows, and where users reach
// the maker.
namespace product {
inline constexpr char Title[] = "Quilmar";
inline constexpr char Description[] = "\"Harlex Standard Tools\" - Konfigurator";
inline constexpr int Major = 1;
inline constexpr int Minor = 0;
inline constexpr int Revision = 0;
inline constexpr char BuildDate[] = "07.01.2008";
inline constexpr char ContactMail[] = "quilmar-support@corvane-kit.example";
// The build's one maker address, which the other programs show too.
extern const char WebAddress[];

// "1.0.0": major, minor and revision in decimal, joined by ".".
inline QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}
}

}
