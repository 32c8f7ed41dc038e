#pragma once

#include <QString>

#include <string>

namespace quilmar {

// Text as the kit's files and libraries hold it: 8-bit Windows-1252.
std::string toFileText(const QString& text);
QString fromFileText(const std::string& bytes);

}
