#include "tools/calculator/CheckCharacter.h"

#include "platform/text/UpperCase.h"

using namespace Qt::StringLiterals;

namespace quilmar::checksum {

namespace {

const QString hexDigits = u"0123456789ABCDEF"_s;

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

}

Calculation Calculate(const QString& prefix, const QString& input)
{
    Calculation result;
    result.key = kit::text::upperCase(input);
    if (prefix == VehicleNumber) {
        if (result.key.size() != 17) {
            result.failure = u"Länge FG-Nummer fehlerhaft"_s;
            return result;
        }
    }
    for (const KeyRule& rule : keyRules) {
        if (prefix != rule.prefix)
            continue;
        if (result.key.size() > rule.length) {
            result.failure = rule.tooLong;
            return result;
        }
        result.key = result.key.rightJustified(rule.length, u'0');
        for (const QChar c : result.key) {
            if (!hexDigits.contains(c)) {
                result.failure = u"Unzulässiges Zeichen"_s;
                return result;
            }
        }
    }
    result.checkCharacter = ComputeCheckChar(prefix + result.key);
    return result;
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
