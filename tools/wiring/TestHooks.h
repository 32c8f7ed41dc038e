#pragma once

class QWidget;

namespace quilmar {

class Form1;

// What the end-to-end tests change from outside, through the environment, in
// the program's test build. Without these variables nothing changes.
// - KIT_USER_COUNT_MS shortens the user count's interval.
// - KIT_STATUS_LOG names a file that receives every new text of status
//   panel 3 as a line of its own.
// - KIT_MODAL_LOG names one that receives a line for every modal window or
//   box that opens (its title, and a box's text).
// - KIT_MENU_AFTER_START names menu handlers that run one after the other
//   once the start-up has shown the window: "API_anzeigen_Click;
//   API_IFH_copy_del_Click:1" runs the second with the item's index 1.
// - KIT_ANSWER_BOXES, when set, answers every message or input box a moment
//   after it opened, as Enter would: the default button, the proposed text.
// - KIT_PANEL_LOG names one that receives a line with the interface panel's
//   state whenever it changes ("Combo1=STD:CAN|Combo3=_,C|..."), and after
//   each choice of KIT_CHOOSE the state and "done <box>=<entry>".
// - KIT_CHOOSE lists choices made, once the window shows, one after the
//   other as the user makes them: "Combo1=STD:CAN;Combo5=BRIMO_WERK" picks
//   that entry of each box in turn.
// - KIT_STEPS_FILE names a file whose lines, as they are added, name steps
//   the user takes, each once and in turn: "press Command3", "choose
//   Combo1=STD:OBD", "slider 1" (the flash mode), "file TEST.ctl" (that
//   file of the flash mode's list), "menu edit_ini_Click 1" (a handler and
//   the item's index), "panel 2" (a status panel's click), "modal OK" (the button of that
//   caption in the modal window the step before opened), "close" (the close box),
//   "report" (logs the tool lamps' colour codes and the enabled tool buttons,
//   "LED2=1,...|Command1,..."). KIT_STEPS_LOG receives "done <step>" when a
//   step has returned, and "in <window>" (as KIT_MODAL_LOG writes it) before
//   a "modal" step clicks.
// - KIT_CONFIGURE names an interface put into the interface box before the
//   configuration button is clicked, once the window shows.
// - KIT_CAN_CHOOSE lists choices made in the CAN settings window when it
//   opens ("Combo2=_;Combo4=HIGHSPEED(250kb)"), after which its save button
//   closes it; KIT_WINDOW_LOG receives its unit and channel lists and a line
//   for each choice made.
void applyTestHooks(Form1& form);

// KIT_READY_FILE names a file created once the start-up has returned and the
// window has been painted (at once when the start-up left no window).
void reportStartUpReturned(QWidget& window);

}
