/*
 * Loads the kit's German Qt texts, shows the converter window and runs Qt's event loop until the
 * window closes.
 */
#include "platform/prompt/GermanQtTexts.h"
#include "utilities/converter/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kit::loadGermanQtTexts(app);
    zifferon::Form1 window;
    window.show();
    return app.exec();
}
