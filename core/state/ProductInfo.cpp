/*
 * Defines the maker web address from the KIT_MAKER_ADDRESS build macro.
 */
#include "core/state/ProductInfo.h"

namespace quilmar::product {

const char WebAddress[] = KIT_MAKER_ADDRESS;

}
