/*
 * Builds a mailto URL to the product's contact address, whose Subject and Body query items both
 * carry the given version.
 */
#include "core/about/MailLink.h"

#include "core/state/ProductInfo.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace quilmar {

QUrl mailLink(const QString& version)
{
    QUrlQuery query;
    query.addQueryItem(u"Subject"_s, u"Quilmar Version: "_s + version);
    // The body is the greeting, a blank line, then the sentence naming the version, ending in CR
    // LF.
    query.addQueryItem(u"Body"_s, u"Sehr geehrter Quilmar Entwickler, \r\n\r\nich habe bei der Benutzung von Quilmar Version: "_s
                                      + version + u" folgendes Problem: \r\n"_s);
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(QString::fromUtf8(product::ContactMail));
    url.setQuery(query);
    return url;
}

}
