/*
 * Computes the check character for a key typed into the calculator. ReadInput upper-cases the
 * input and checks its length by prefix: a vehicle number must have exactly 17 characters, and GM,
 * SA and VN keys are limited in length and left-padded with zeros. Calculate then checks the
 * characters and runs ComputeCheckChar over the prefix plus the key. The first failure text stops
 * the chain and is returned without a character.
 */
#include "tools/calculator/CheckCharacter.h"

#include "platform/text/UpperCase.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quilmar::checksum {

namespace {

const QString hexDigits = u"0123456789ABCDEF"_s;

// The prefix refers to the shared key constant and is compared with the given prefix by value.
struct KeyRule {
    const QString& prefix;
    qsizetype length;
    QString tooLong;
};

const KeyRule keyRules[] = {
    {GmKey, 8, u"GM-Schlüssel zu lang"_s},
    {SaKey, 16, u"SA-Schlüssel zu lang"_s},
    {VnKey, 10, u"VN-Schlüssel zu lang"_s},
};

const KeyRule* keyRule(const QString& prefix)
{
    for (const KeyRule& rule : keyRules) {
        if (rule.prefix == prefix)
            return &rule;
    }
    return nullptr;
}

// Characters as the user sees them, not UTF-16 units.
qsizetype characterCount(const QString& text)
{
    return text.toUcs4().size();
}

bool onlyCharactersOf(const QString& text, const QString& allowed)
{
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return allowed.contains(c); });
}

}

Calculation Calculate(const QString& prefix, const QString& input)
{
    Calculation result = ReadInput(prefix, input);
    if (!result.failure.isEmpty())
        return result;
    // Keys with a rule must be hexadecimal digits; other keys must consist of alphabet characters
    // only.
    const bool valid = keyRule(prefix) ? CheckHexDigits(result.key) : onlyCharactersOf(result.key, Alphabet);
    if (!valid) {
        result.failure = u"Unzulässiges Zeichen"_s;
        return result;
    }
    // The prefix is part of the weighted text, so the same key gives different characters under
    // different prefixes.
    result.checkCharacter = ComputeCheckChar(prefix + result.key);
    return result;
}

Calculation ReadInput(const QString& prefix, const QString& input)
{
    Calculation result;
    result.key = kit::text::upperCase(input);
    const qsizetype length = characterCount(result.key);
    // Prefixes other than the vehicle number and the three key kinds accept any length.
    if (prefix == VehicleNumber && length != 17) {
        result.failure = u"Länge FG-Nummer fehlerhaft"_s;
    } else if (const KeyRule* rule = keyRule(prefix)) {
        // For example, GM key "1a2" becomes "1A2", three characters, and is padded to "000001A2".
        // Nine characters fail as too long.
        if (length > rule->length)
            result.failure = rule->tooLong;
        else
            result.key = PadKey(prefix, result.key);
    }
    return result;
}

QString PadKey(const QString& prefix, const QString& key)
{
    const KeyRule* rule = keyRule(prefix);
    const qsizetype missing = rule ? rule->length - characterCount(key) : 0;
    return missing > 0 ? QString(missing, u'0') + key : key;
}

bool CheckHexDigits(const QString& key)
{
    return onlyCharactersOf(key, hexDigits);
}

QChar ComputeCheckChar(const QString& source)
{
    int total = 0;
    for (qsizetype index = 0; index < source.size(); ++index) {
        const int value = static_cast<int>(Alphabet.indexOf(source[index]));
        // Position index + 1 is odd.
        total += index % 2 == 0 ? 3 * value : value;
    }
    // Characters outside the alphabet count -1, so a text made mostly of them
    // has a negative total; its check character is still one of the alphabet.
    const int position = (total % 36 + 36) % 36;
    return Alphabet[position];
}

}
