#pragma once

class QAction;
class QLabel;

namespace quilmar {

class QuilmarSettings;
class UserRegister;

// The count of Quilmar users in status panel 3: every minute, at the end of
// the start-up and when the user switches "Quilmar &Benutzer prüfen".
class UserCount {
public:
    UserCount(UserRegister& users, QuilmarSettings& settings, QAction& user_scan, QLabel& panel3);

    // "OFF" while switched off, "no Info" without a register or user, else
    // the number of users and " User".
    void Timer2_Timer();

    // Flips the switch, keeps it in USER_SCAN and counts at once.
    void user_scan_Click();

private:
    UserRegister& users_;
    QuilmarSettings& settings_;
    QAction& user_scan_;
    QLabel& panel3_;
};

}
