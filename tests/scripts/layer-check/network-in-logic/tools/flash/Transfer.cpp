#include "QtNetwork/QTcpSocket"
