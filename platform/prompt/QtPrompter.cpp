/*
 * Shows message and input boxes as Qt dialogs run through ModalSession. A style number is split
 * into a button set, an icon and a default button, and an Escape button is picked from the set.
 * The text's line breaks are normalised, and the text is rewrapped so the box stays narrow. The
 * session is checked both before a box is built and after it closes, so an ended session always
 * answers with the default.
 */
#include "platform/prompt/QtPrompter.h"

#include "platform/command/ModalSession.h"
#include "platform/prompt/WrappedText.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace kit {

namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, int>>;

// The buttons of a style's button set, in the order the box numbers them for
// its default-button values.
Buttons buttonSet(int style)
{
    // The low three bits pick the set; values 0, 6 and 7 all give OK alone, as defaultButton does.
    switch (style & 0x7) {
    case BoxStyle::OkCancel:
        return {{QMessageBox::Ok, BoxButton::Ok}, {QMessageBox::Cancel, BoxButton::Cancel}};
    case BoxStyle::AbortRetryIgnore:
        return {{QMessageBox::Abort, BoxButton::Abort}, {QMessageBox::Retry, BoxButton::Retry}, {QMessageBox::Ignore, BoxButton::Ignore}};
    case BoxStyle::YesNoCancel:
        return {{QMessageBox::Yes, BoxButton::Yes}, {QMessageBox::No, BoxButton::No}, {QMessageBox::Cancel, BoxButton::Cancel}};
    case BoxStyle::YesNo:
        return {{QMessageBox::Yes, BoxButton::Yes}, {QMessageBox::No, BoxButton::No}};
    case BoxStyle::RetryCancel:
        return {{QMessageBox::Retry, BoxButton::Retry}, {QMessageBox::Cancel, BoxButton::Cancel}};
    default:
        return {{QMessageBox::Ok, BoxButton::Ok}};
    }
}

// The button that Escape presses: Cancel where the set has one, else OK, No
// or Abort.
std::pair<QMessageBox::StandardButton, int> escapeButton(const Buttons& buttons)
{
    // The codes are tried in this order, so RetryCancel and YesNoCancel get Cancel, YesNo gets No
    // and AbortRetryIgnore gets Abort.
    for (const int code : {BoxButton::Cancel, BoxButton::Ok, BoxButton::No, BoxButton::Abort}) {
        for (const auto& button : buttons) {
            if (button.second == code)
                return button;
        }
    }
    return buttons.front();
}

QMessageBox::Icon icon(int style)
{
    // Only 16, 32, 48 and 64 are mapped; any other value in these bits, such as 80, gives no icon.
    switch (style & 0x70) {
    case BoxStyle::Critical:
        return QMessageBox::Critical;
    case BoxStyle::Question:
        return QMessageBox::Question;
    case BoxStyle::Exclamation:
        return QMessageBox::Warning;
    case BoxStyle::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QString boxTitle(const QString& title)
{
    // An empty title falls back to the application name.
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// QMessageBox wraps a text that makes it wider than this itself, also at
// hyphens and slashes, and never inside a long word without them: such a word
// runs off the box. The text's lines are broken here so that it never does.
int unwrappedWidthLimit(const QWidget& box)
{
    // Half the available width of the box's screen, capped at 500: a 1920-wide screen gives 500,
    // an 800-wide one 400.
    return std::min(box.screen()->availableGeometry().width() / 2, 500);
}

void setBoxText(QMessageBox& box, const QString& text)
{
    // The label is found by Qt's internal object name; without it the text is set unchanged and
    // Qt's own wrapping applies.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) {
        box.setText(text);
        return;
    }
    // Polishing first makes the style and font final before anything is measured, and word wrap is
    // turned off so the label reports the width of the unbroken text.
    box.ensurePolished();
    label->setWordWrap(false);
    // Each candidate text is measured in the real box: set, laid out again, then the box's minimum
    // width is read.
    const auto boxWidthWith = [&box](const QString& shown) {
        box.setText(shown);
        box.layout()->activate();
        return box.layout()->totalMinimumSize().width();
    };
    // Where the buttons make the box wider than the limit, the text need not
    // be narrower than they are.
    const int target = std::max(unwrappedWidthLimit(box), boxWidthWith(QString()));
    QString shown = text;
    int lineWidth = QWIDGETSIZE_MAX;
    // Each round narrows the line width by the amount the box is still too wide and rewraps the
    // original text. Example: box 700, target 500, label hint 650 gives a line width of 450. The
    // box keeps the last measured text.
    for (int boxWidth = boxWidthWith(shown); boxWidth > target && lineWidth > 1; boxWidth = boxWidthWith(shown)) {
        lineWidth = std::max(1, std::min(lineWidth, label->minimumSizeHint().width()) - (boxWidth - target));
        shown = wrappedText(text, label->fontMetrics(), lineWidth);
    }
}

}

// Each CR or LF becomes one LF, and the other character of the pair, if it follows, is skipped. So
// CR LF CR LF gives two breaks, and so does CR CR.
QString displayText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            shown += c;
            continue;
        }
        shown += u'\n';
        const QChar pair = c == u'\r' ? u'\n' : u'\r';
        if (i + 1 < text.size() && text[i + 1] == pair)
            ++i;
    }
    return shown;
}

QtPrompter::QtPrompter(QWidget* parent)
    : parent_(parent)
{
}

int QtPrompter::message(const QString& text, int style, const QString& title)
{
    // The default code is worked out before anything is shown, so an ended session can answer
    // without building a box.
    const Buttons buttons = buttonSet(style);
    const auto [escape, escapeCode] = escapeButton(buttons);
    const int defaultCode = defaultButton(style);
    if (ModalSession::ended())
        return defaultCode;

    QMessageBox box(parent_);
    box.setWindowTitle(boxTitle(title));
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon(style));
    for (const auto& [button, code] : buttons) {
        box.addButton(button);
        if (code == defaultCode)
            box.setDefaultButton(button);
    }
    box.setEscapeButton(escape);
    setBoxText(box, displayText(text));

    // The session may end while the box is open; then the default answers, whatever was clicked.
    ModalSession::exec(box);
    if (ModalSession::ended())
        return defaultCode;
    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& [button, code] : buttons) {
        if (button == pressed)
            return code;
    }
    // A click outside the set, or none at all, answers as Escape would.
    return escapeCode;
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (ModalSession::ended())
        return QString();
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(boxTitle(title));
    dialog.setLabelText(displayText(prompt));
    dialog.setTextValue(defaultText);
    // Only Accepted returns the text, so an accepted empty field also gives empty text, the same
    // as Cancel.
    return ModalSession::exec(dialog) == QDialog::Accepted ? dialog.textValue() : QString();
}

}
