#include "tools/multiflash/StatusTables.h"

using namespace Qt::StringLiterals;

namespace quilmar::multiflash {

namespace {

const QString columnGap = u"  "_s;

// A protocol's result as the table shows it: a control character (NUL, a tab,
// an escape) is written as \x and its two hex digits, so the line stays one
// line of text.
QString printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control)
            shown += u"\\x"_s + QString::number(character.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            shown += character;
    }
    return shown;
}

}

QStringList instanceTableLines(const std::vector<InstanceRow>& instances)
{
    QStringList lines;
    for (std::size_t index = 0; index < instances.size(); ++index) {
        const InstanceRow& row = instances[index];
        lines += QStringList {QString::number(index + 1), row.busy ? u"True"_s : u"False"_s, row.interfaceName, row.unit}
                     .join(columnGap);
    }
    lines += QString();
    return lines;
}

QStringList jobTableLines(const std::vector<JobRow>& jobs)
{
    QStringList lines;
    for (std::size_t index = 0; index < jobs.size(); ++index) {
        const JobRow& row = jobs[index];
        lines += QStringList {QString::number(index + 1), QString::number(row.instance),
                              QString::number(static_cast<int>(row.state)), printable(row.result)}
                     .join(columnGap);
    }
    lines += QString();
    return lines;
}

}
