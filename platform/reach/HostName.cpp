/*
 * Accepts host text only as printable ASCII without blanks, at most 253 characters, and either a
 * numeric address that inet_pton parses or dot-separated labels.
 */
#include "platform/reach/HostName.h"

#include <arpa/inet.h>

#include <QStringList>

#include <algorithm>

namespace kit {

namespace {

bool isAddress(const QString& host)
{
    const QByteArray text = host.toLatin1();
    // Sixteen bytes fit an IPv6 address, the larger of the two families.
    unsigned char address[16];
    return inet_pton(AF_INET, text.constData(), address) == 1 || inet_pton(AF_INET6, text.constData(), address) == 1;
}

bool isLabel(const QString& label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
        return false;
    for (const QChar c : label) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!allowed)
            return false;
    }
    return true;
}

}

bool isValidHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QChar c : host) {
        if (c.unicode() > 0x7E || c.unicode() < 0x21)
            return false;
    }
    if (isAddress(host))
        return true;
    // A leading, trailing or doubled dot yields an empty label, which isLabel rejects, so "host."
    // fails.
    const QStringList labels = host.split(u'.');
    return std::all_of(labels.begin(), labels.end(), isLabel);
}

}
