/*
 * Cycles through three captions, one per call, each built fresh from the product information.
 */
#include "core/frame/CaptionTicker.h"

#include "core/state/ProductInfo.h"

using namespace Qt::StringLiterals;

namespace quilmar {

QString CaptionTicker::next()
{
    QString caption;
    switch (phase_) {
    case 0:
        caption = u" Version: "_s + product::versionText() + u" Date: "_s + QString::fromUtf8(product::BuildDate);
        break;
    case 1:
        caption = u' ' + QString::fromUtf8(product::ContactMail);
        break;
    default:
        caption = u' ' + QString::fromUtf8(product::WebAddress);
        break;
    }
    // phase_ runs 0, 1, 2, 0, and the default case serves 2; after the third call the version
    // caption comes round again.
    phase_ = (phase_ + 1) % 3;
    return caption;
}

}
