#pragma once

#include "platform/prompt/Prompter.h"

class QWidget;

namespace kit {

// Message and input boxes as Qt dialogs, modal over the given window, run in
// the program's modal session. Escape presses Cancel where the box has it,
// else OK, No or Abort; an input box returns empty text. Once the session has
// ended, a message box open or asked for later answers its default button and
// an input box no text, without being shown.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr);

    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    QWidget* parent_;
};

// The text as the box shows it: "LF CR", "CR LF" and a lone CR or LF each
// become one line break.
QString displayText(const QString& text);

}
