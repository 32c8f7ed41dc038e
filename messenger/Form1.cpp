/*
 * Main window of the messenger. One side holds a message editor with quick-text buttons and a list
 * of sent messages; the other holds the recipients from the address book. A single AddressBook is
 * shared by the messenger, which sends messages and manages its ini file and sender, and by the
 * telephony object, which dials and registers the workstation. Form_Load must run before the
 * window is used and runs again after each visit to the address administration. It fails when the
 * messenger ini file is required and missing. Handlers run their steps through guarded with the
 * prompter.
 */
#include "messenger/Form1.h"

#include "messenger/Guard.h"
#include "messenger/RecipientList.h"
#include "messenger/frm_address_administration.h"
#include "platform/prompt/QtPrompter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace munvale {

namespace {

// The limit is counted in UTF-16 units, as QString::size counts; see Text1_Change.
constexpr int MaxTextLength = 780;

// The mouse pointer shows the hourglass while the server is tested.
Pinger withHourglass(Pinger ping)
{
    // The cursor is restored once ping returns, and the measured seconds are passed on unchanged.
    return [ping = std::move(ping)](const QString& host) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const float seconds = ping(host);
        QGuiApplication::restoreOverrideCursor();
        return seconds;
    };
}

}

Form1::Form1(const Surroundings& surroundings, const Services& services, QWidget* parent)
    : QWidget(parent)
    , surroundings_(surroundings)
    , services_(services)
    , addressBook_(services.ini, services.prompter, services.paths, services.files)
    , messenger_(surroundings, services.ini, addressBook_, services.prompter, services.settings, services.starter, services.paths)
    , quickTexts_(services.ini, services.prompter, messengerIniPath(surroundings))
    , telephony_(services.ini, addressBook_, services.prompter, services.opener, withHourglass(services.ping), messengerIniPath(surroundings))
{
    Frame3 = new QGroupBox(u"1. Nachricht:"_s, this);
    Text1 = new QPlainTextEdit(Frame3);
    Text1->setToolTip(u"Hier Nachricht eingeben und dann weiter mit der Auswahl des Empfängers."_s);
    // A right press in the message stores it as a quick text (see Text1_MouseDown), so the editor
    // shows no context menu.
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    List2 = new QListWidget(Frame3);
    List2->setToolTip(u"Gesendete Nachrichten zur erneuten Auswahl."_s);
    Command1 = new QPushButton(u"3. &Senden"_s, Frame3);
    Command1->setToolTip(u"Sende Nachricht an die ausgewählten Empfänger."_s);
    // Send stays disabled until a left press in the recipient list finds a selection.
    Command1->setEnabled(false);
    Command1->setDefault(true);
    Command5 = new QPushButton(Frame3);
    // Hidden button: its handler pings the account of each selected recipient and shows the
    // result.
    Command5->setVisible(false);

    auto* quickRow = new QHBoxLayout;
    for (int index = 0; index < QuickTexts::Count; ++index) {
        Command2[index] = new QPushButton(Frame3);
        // A button with the focus takes Enter itself.
        Command2[index]->setAutoDefault(true);
        quickRow->addWidget(Command2[index]);
        // The index captured here tells Command2_Click which quick text to load.
        connect(Command2[index], &QPushButton::clicked, this, [this, index] { Command2_Click(index); });
    }
    auto* messageLayout = new QVBoxLayout(Frame3);
    messageLayout->addWidget(Text1, 3);
    messageLayout->addLayout(quickRow);
    messageLayout->addWidget(List2, 1);
    messageLayout->addWidget(Command1);

    Frame4 = new QGroupBox(u"2. Empfänger:"_s, this);
    List1 = new RecipientList(Frame4);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List1->setToolTip(u"Empfänger mit linker Maustaste in der Liste selektieren und weiter mit \"Senden\". Mit der rechten Maustaste kann "
                      u"der selektierte Empfänger angerufen werden. Multiselekt ist möglich."_s);
    Command4 = new QPushButton(u"Adressverwaltung"_s, Frame4);
    Command4->setToolTip(u"Öffnet die Adressverwaltung."_s);
    Command4->setAutoDefault(true);
    Check_fix_selection = new QCheckBox(Frame4);
    Label1 = new QLabel(u"Hold Selection"_s, Frame4);
    CTI_Reg = new QToolButton(Frame4);
    CTI_Reg->setText(u"CTI"_s);
    CTI_Reg->setToolTip(u"CTI-Registrieren"_s);

    auto* recipientRow = new QHBoxLayout;
    recipientRow->addWidget(Check_fix_selection);
    recipientRow->addWidget(Label1, 1);
    recipientRow->addWidget(CTI_Reg);
    auto* recipientLayout = new QVBoxLayout(Frame4);
    recipientLayout->addWidget(List1);
    recipientLayout->addLayout(recipientRow);
    recipientLayout->addWidget(Command4);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame3, 3);
    layout->addWidget(Frame4, 2);

    // Mouse presses land on the viewport, not on the editor itself, so the filter is installed
    // there. eventFilter turns those presses into Text1_MouseDown calls.
    Text1->viewport()->installEventFilter(this);
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
    connect(List1, &RecipientList::mousePressed, this, [this](Qt::MouseButton button) { List1_MouseDown(button); });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(Check_fix_selection, &QCheckBox::clicked, this, [this] { Check_fix_selection_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(CTI_Reg, &QToolButton::clicked, this, [this] { CTI_Reg_Click(); });
}

Form1::~Form1() = default;

bool Form1::Form_Load()
{
    kit::Prompter& prompter = services_.prompter;
    setWindowTitle(messenger_.caption());
    // Without the messenger ini file, the window is marked ended and the start-up stops.
    if (!messenger_.requireMessengerIni()) {
        ended_ = true;
        return false;
    }
    // Each step is guarded on its own, so a step that fails is reported and the steps after it
    // still run.
    guarded(prompter, [this] { messenger_.chooseAddressFolder(); });
    guarded(prompter, [this] {
        for (int index = 0; index < QuickTexts::Count; ++index)
            labelQuickText(index);
    });
    guarded(prompter, [this] {
        Check_fix_selection->setChecked(messenger_.holdSelection());
        // setChecked does not emit clicked, so the handler is called directly to save the value
        // back.
        Check_fix_selection_Click();
    });
    QStringList entries;
    guarded(prompter, [this, &entries] {
        entries = addressBook_.entries(messenger_.addressFile());
        List1->clear();
        List1->addItems(entries);
    });
    // The flag starts true so that, if chooseSender fails, no question about an own entry is
    // asked.
    bool ownEntry = true;
    guarded(prompter, [this, &entries, &ownEntry] { ownEntry = messenger_.chooseSender(entries); });
    guarded(prompter, [this, ownEntry] {
        if (!ownEntry && messenger_.askForOwnEntry())
            showAddressBook();
    });
    return !ended_;
}

void Form1::labelQuickText(int index)
{
    const QString text = quickTexts_.text(index);
    Command2[index]->setText(QuickTexts::caption(text));
    Command2[index]->setToolTip(QuickTexts::tooltip(index, text));
}

QStringList Form1::selectedRecipients() const
{
    QStringList selected;
    // Recipients come in list order, not in the order they were selected.
    for (int row = 0; row < List1->count(); ++row) {
        if (List1->item(row)->isSelected())
            selected.append(List1->item(row)->text());
    }
    return selected;
}

void Form1::setText1(const QString& text)
{
    // A text set whole is new throughout: what does not fit is cut from its end.
    settingText_ = true;
    // setPlainText sends textChanged at once, so Text1_Change and refuseOverflow run while
    // settingText_ is set.
    Text1->setPlainText(kit::displayText(text));
    settingText_ = false;
}

void Form1::List1_MouseDown(Qt::MouseButton button)
{
    guarded(services_.prompter, [this, button] {
        // A left press enables Send only when recipients are selected; a right press dials the
        // selected recipients.
        if (button == Qt::LeftButton)
            Command1->setEnabled(!List1->selectedItems().isEmpty());
        else if (button == Qt::RightButton)
            telephony_.dial(messenger_.addressFile(), selectedRecipients());
    });
}

void Form1::Text1_MouseDown(Qt::MouseButton button)
{
    guarded(services_.prompter, [this, button] {
        // Unless Hold Selection is ticked, a press in the message starts over: the recipients are
        // deselected and Send is disabled.
        if (!Check_fix_selection->isChecked()) {
            if (!List1->selectedItems().isEmpty())
                List1->clearSelection();
            Command1->setEnabled(false);
        }
        if (button == Qt::RightButton) {
            // A negative index from assign means the message was not stored, so no button is
            // relabelled; otherwise only that one button gets the new caption and tooltip.
            const int index = quickTexts_.assign(Text1->toPlainText());
            if (index >= 0)
                labelQuickText(index);
        }
    });
}

void Form1::Text1_Change()
{
    const QString text = Text1->toPlainText();
    // Example: a paste that brings the text to 785 units removes the last 5 units it inserted.
    if (text.size() > MaxTextLength) {
        refuseOverflow(text.size() - MaxTextLength);
        return;
    }
    // The warning appears on every change for as long as the text contains a space before a slash.
    if (text.contains(u" /"_s))
        services_.prompter.message(u"Vor dem  / - Zeichen darf kein space stehen"_s, kit::BoxStyle::OkOnly, {});
}

// The last characters of the change that overfilled the message are taken out
// again, so a full message stays as it was, a paste keeps what fits from its
// start and the caret stays where the change left it. A character of two
// UTF-16 units goes whole or stays whole. What the user put in ends at the
// caret; the text alone cannot tell it where the new characters end as the
// replaced ones did.
void Form1::refuseOverflow(qsizetype excess)
{
    const QString text = Text1->toPlainText();
    // A whole text set through setText1 is cut from its end, while a typed or pasted change is cut
    // back from the caret.
    const qsizetype end = settingText_ ? text.size() : Text1->textCursor().position();
    // Example: with an excess of 1 and an emoji's two units ending at the caret, the cut would
    // start on the low surrogate, so both units are removed.
    if (end - excess > 0 && text[end - excess].isLowSurrogate() && text[end - excess - 1].isHighSurrogate())
        ++excess;
    // The refused characters were never part of the message: no text check.
    // The document reports the change when the edit block ends.
    const QSignalBlocker quiet(Text1);
    QTextCursor cursor(Text1->document());
    // Joining the previous edit block makes undo take back the overflowing change and this removal
    // as one step.
    cursor.joinPreviousEditBlock();
    // QTextCursor takes int positions, and the text is at most a few units over the limit here.
    cursor.setPosition(static_cast<int>(end - excess));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    QApplication::beep();
}

void Form1::List2_Click()
{
    guarded(services_.prompter, [this] {
        const QListWidgetItem* item = List2->currentItem();
        if (!item || item->text().isEmpty())
            return;
        const QString current = Text1->toPlainText();
        // A sent message picked again is appended after a line break, or replaces an empty
        // message. Going through setText1 cuts any overflow from the end.
        setText1(current.isEmpty() ? item->text() : current + u"\n\r"_s + item->text());
    });
}

void Form1::Check_fix_selection_Click()
{
    guarded(services_.prompter, [this] { messenger_.saveHoldSelection(Check_fix_selection->isChecked()); });
}

void Form1::Command1_Click()
{
    guarded(services_.prompter, [this] {
        // Each sent text is added to List2 so that it can be picked again.
        messenger_.send(Text1->toPlainText(), selectedRecipients(), [this](const QString& text) { List2->addItem(text); });
    });
}

void Form1::Command2_Click(int Index)
{
    guarded(services_.prompter, [this, Index] { setText1(quickTexts_.text(Index)); });
}

void Form1::Command4_Click()
{
    guarded(services_.prompter, [this] { showAddressBook(); });
}

void Form1::Command5_Click()
{
    // Each recipient is guarded on its own, so one failing ping does not stop the others. The
    // plain ping is used here, without the hourglass.
    for (const QString& entry : selectedRecipients()) {
        guarded(services_.prompter, [this, &entry] {
            messenger_.useLoginAsSender();
            const QString target = addressBook_.account(messenger_.addressFile(), entry);
            services_.prompter.message(QString::number(services_.ping(target)), kit::BoxStyle::OkOnly, {});
        });
    }
}

void Form1::CTI_Reg_Click()
{
    guarded(services_.prompter, [this] { telephony_.registerWorkstation(); });
}

void Form1::showAddressBook()
{
    if (!addressWindow_) {
        // The window is built on first use. It gets the address file through a callback, so it
        // sees whichever file the messenger names at that moment.
        addressWindow_ = std::make_unique<frm_address_administration>(
            addressBook_, services_.prompter, [this] { return messenger_.addressFile(); }, this);
    }
    addressWindow_->exec();
    // However the window was closed, the start-up runs again, so the
    // recipients are those of the book as it was left. The window is unloaded
    // first, so that the start-up's question can open it anew.
    addressWindow_.reset();
    // When the start-up fails again, the main window closes and the application quits.
    if (!Form_Load()) {
        close();
        QCoreApplication::quit();
    }
}

void Form1::keyPressEvent(QKeyEvent* event)
{
    // Enter that the control with the focus leaves alone goes to the default
    // button, "3. Senden" (in the message it starts a new line).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Command1->isEnabled()) {
        Command1->click();
        return;
    }
    // When Send is disabled, Enter falls through to the normal key handling.
    QWidget::keyPressEvent(event);
}

void Form1::closeEvent(QCloseEvent* event)
{
    // An address window that is still loaded is unloaded before the main window closes.
    addressWindow_.reset();
    event->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonPress)
        Text1_MouseDown(static_cast<QMouseEvent*>(event)->button());
    // The press is passed on, so the editor still moves the caret and selects as usual.
    return QWidget::eventFilter(watched, event);
}

}
