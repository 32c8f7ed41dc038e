#pragma once

namespace quilmar {

class Form1;

// What the end-to-end tests change from outside, through the environment, in
// the program's test build. Without these variables nothing changes.
// - KIT_USER_COUNT_MS shortens the user count's interval.
// - KIT_STATUS_LOG names a file that receives every new text of status
//   panel 3 as a line of its own.
// - KIT_MODAL_LOG names one that receives a line for every modal window or
//   box that opens (its title, and a box's text).
// - KIT_MENU_AFTER_START names a menu handler that runs once the start-up
//   has shown the window.
// - KIT_PANEL_LOG names one that receives a line with the interface panel's
//   state whenever it changes ("Combo1=STD:CAN|Combo3=_,C|..."), and after
//   each choice of KIT_CHOOSE the state and "done <box>=<entry>".
// - KIT_CHOOSE lists choices made, once the window shows, one after the
//   other as the user makes them: "Combo1=STD:CAN;Combo5=BRIMO_WERK" picks
//   that entry of each box in turn.
void applyTestHooks(Form1& form);

// KIT_READY_FILE names a file created once the start-up has returned and the
// window is shown.
void reportStartUpReturned();

}
