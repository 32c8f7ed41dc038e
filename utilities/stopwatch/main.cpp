#include "platform/clock/SystemClock.h"
#include "platform/prompt/GermanQtTexts.h"
#include "utilities/stopwatch/frm_Lumitak.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kit::loadGermanQtTexts(app);
    // The clock is declared before the window so it outlives the stopwatches that keep a reference
    // to it.
    kit::SystemClock clock;
    lumitak::frm_Lumitak window(clock, QStringLiteral(KIT_MAKER_ADDRESS));
    window.show();
    return app.exec();
}
