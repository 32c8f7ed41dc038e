#include <QtGui/QCursor>
