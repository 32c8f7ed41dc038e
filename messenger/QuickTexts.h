#pragma once

#include "common/ini/IniAccess.h"
#include "platform/prompt/Prompter.h"

#include <QString>

namespace munvale {

// The four quick texts of messenger.ini [msg_Text], keys Command20 to Command23.
class QuickTexts {
public:
    static constexpr int Count = 4;

    QuickTexts(kit::IniAccess& ini, kit::Prompter& prompter, QString messengerIni);

    QString text(int index);

    // The button shows the first 10 characters, the tooltip all of them.
    static QString caption(const QString& text);
    static QString tooltip(int index, const QString& text);

    // Asks which button gets the text and stores it there, line breaks
    // turned into blanks so that the text stays one line of the file.
    // Returns the button's index, or -1 when the user gave up or the text
    // holds characters the file cannot (the user is told which).
    int assign(const QString& text);

private:
    kit::IniAccess& ini_;
    kit::Prompter& prompter_;
    QString messengerIni_;
};

}
