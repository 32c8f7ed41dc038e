#pragma once

namespace quilmar {

class Form1;

// What the end-to-end tests change from outside, through the environment, in
// the program's test build: KIT_USER_COUNT_MS shortens the user count's
// interval, KIT_STATUS_LOG names a file that receives every new text of
// status panel 3 as a line of its own, KIT_MODAL_LOG one that receives a
// line for every modal window or box that opens (its title, and a box's
// text), and KIT_MENU_AFTER_START names a menu handler that runs once the
// start-up has shown the window. KIT_CONFIGURE names an interface that is
// put into the interface box before the configuration button is clicked,
// once the window shows; KIT_CAN_CHOOSE lists choices made in the CAN
// settings window when it opens ("Combo2=_;Combo4=HIGHSPEED(250kb)"), after
// which its save button closes it, and KIT_WINDOW_LOG receives its unit and
// channel lists and a line for each choice made. Without them nothing
// changes.
void applyTestHooks(Form1& form);

// KIT_READY_FILE names a file created once the start-up has returned and the
// window is shown.
void reportStartUpReturned();

}
