#include <QCursor>
#include <QtGui/QGuiApplication>
