#include <interface/Panel.h>
