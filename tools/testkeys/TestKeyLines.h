#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace quilmar::testkeys {

// A family of test keys and the form of its value: two capital letters, then
// this many hexadecimal digits.
struct Family {
    const char16_t* name;
    int hexDigits;
};

// In the order their lines are written.
inline constexpr std::array<Family, 3> families {{{u"T_SMA", 280}, {u"T_SMB", 40}, {u"T_SMC", 24}}};

// A line of a test key: its first eight characters are "$K T_SMA", "$K T_SMB"
// or "$K T_SMC", whatever follows.
bool isTestKeyLine(const QString& line);

// The key file's lines without its test key lines, as the commands collect
// them: empty lines before the first line that stays are lost, and a file
// with no line left keeps one empty line.
struct Collected {
    QStringList lines;
    bool testKeySeen = false;
};
Collected withoutTestKeys(const QStringList& lines);

// Whether the value has the family's form.
bool hasFamilyForm(const Family& family, const QString& value);

// "$K ", the family, blanks up to column 23 and the value from column 24 on.
QString testKeyLine(const Family& family, const QString& value);

}
