/*
 * Timer2_Timer writes panel 3 from the switch and the register's name count. user_scan_Click
 * toggles the switch, stores it in settings and then counts at once.
 */
#include "core/frame/UserCount.h"

#include "core/register/UserRegister.h"
#include "core/state/Settings.h"

#include <QAction>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace quilmar {

UserCount::UserCount(UserRegister& users, QuilmarSettings& settings, QAction& user_scan, QLabel& panel3)
    : users_(users)
    , settings_(settings)
    , user_scan_(user_scan)
    , panel3_(panel3)
{
}

void UserCount::Timer2_Timer()
{
    if (!user_scan_.isChecked()) {
        panel3_.setText(u"OFF"_s);
        return;
    }
    const qsizetype count = users_.userNames().size();
    // For example, three names give "3 User".
    panel3_.setText(count == 0 ? u"no Info"_s : QString::number(count) + u" User"_s);
}

void UserCount::user_scan_Click()
{
    user_scan_.setChecked(!user_scan_.isChecked());
    settings_.writeBoolean(setting::UserScan, user_scan_.isChecked());
    Timer2_Timer();
}

}
