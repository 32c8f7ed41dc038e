#pragma once

#include <QString>

namespace kit {

// Box style numbers, combined by adding one button set, one icon and one
// default-button value.
namespace BoxStyle {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;
}

// Codes of the button that closed a message box.
namespace BoxButton {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}

// The code of the style's default button: of its button set, the first,
// second or third as its default-button value says; the first where the set
// has fewer.
inline int defaultButton(int style)
{
    static constexpr int sets[6][3] = {{BoxButton::Ok},
                                       {BoxButton::Ok, BoxButton::Cancel},
                                       {BoxButton::Abort, BoxButton::Retry, BoxButton::Ignore},
                                       {BoxButton::Yes, BoxButton::No, BoxButton::Cancel},
                                       {BoxButton::Yes, BoxButton::No},
                                       {BoxButton::Retry, BoxButton::Cancel}};
    const int set = (style & 0x7) < 6 ? style & 0x7 : 0;
    const int index = (style & 0x300) >> 8;
    return index < 3 && sets[set][index] != 0 ? sets[set][index] : sets[set][0];
}

// Every message and input box of the programs goes through this interface.
// Texts are passed exactly as the caller built them, line breaks included.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows a message box; returns the code of the pressed button.
    virtual int message(const QString& text, int style, const QString& title) = 0;

    // Shows an input box; returns the typed text, or empty text on Cancel.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

}
