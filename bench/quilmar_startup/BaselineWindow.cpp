// The smallest Qt Widgets program that shows the kind of window Quilmar
// shows: a main window with a menu bar and a text. Quilmar's start-up is
// measured against it, so that both pay for Qt's window, menu and font set-up.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quilmar"));
    window.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("Bereit")));
    window.show();
    return app.exec();
}
