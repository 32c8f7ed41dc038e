#pragma once

#include "platform/prompt/Prompter.h"

#include <vector>

class QDialog;
class QWidget;

namespace kit {

// Message and input boxes as Qt dialogs, modal over the given window. A box
// counts as a running command while it is open. Escape presses Cancel where
// the box has it, else OK, No or Abort; an input box returns empty text.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr);

    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

    // For a program that is ending while boxes wait for an answer (its
    // shutdown ran inside one of them): closes every open box as by its
    // Escape button, and answers every later box so at once, without showing
    // it, since nobody is left to answer.
    void closeAll();

private:
    int runModal(QDialog& box);

    QWidget* parent_;
    std::vector<QDialog*> open_;
    bool closed_ = false;
};

// The text as the box shows it: "LF CR", "CR LF" and a lone CR or LF each
// become one line break.
QString displayText(const QString& text);

}
