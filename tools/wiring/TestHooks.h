#pragma once

namespace quilmar {

class Form1;

// What the end-to-end tests change from outside, through the environment, in
// the program's test build: KIT_USER_COUNT_MS shortens the user count's
// interval, KIT_STATUS_LOG names a file that receives every new text of
// status panel 3 as a line of its own, KIT_MODAL_LOG one that receives a
// line for every modal window or box that opens (its title, and a box's
// text), and KIT_MENU_AFTER_START names a menu handler that runs once the
// start-up has shown the window. Without them nothing changes.
void applyTestHooks(Form1& form);

// KIT_READY_FILE names a file created once the start-up has returned and the
// window is shown.
void reportStartUpReturned();

}
