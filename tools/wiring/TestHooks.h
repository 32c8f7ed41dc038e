#pragma once

namespace quilmar {

class Form1;
class Tools;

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
// - KIT_PRESS_FILE names a file whose lines, as they are added, name buttons
//   of the main window to click ("Command3"), each line once.
// - KIT_CONFIGURE names an interface put into the interface box before the
//   configuration button is clicked, once the window shows.
// - KIT_CAN_CHOOSE lists choices made in the CAN settings window when it
//   opens ("Combo2=_;Combo4=HIGHSPEED(250kb)"), after which its save button
//   closes it; KIT_WINDOW_LOG receives its unit and channel lists and a line
//   for each choice made.
void applyTestHooks(Form1& form);

// KIT_MULTIBATCH names a job file in Windows form whose multi-flash run
// starts once the window shows, as the flash tool's multi-batch start hands it
// over (its folder and its name).
void applyToolHooks(Form1& form, Tools& tools);

// KIT_READY_FILE names a file created once the start-up has returned and the
// window is shown.
void reportStartUpReturned();

}
