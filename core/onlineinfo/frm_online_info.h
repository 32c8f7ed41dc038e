#pragma once

#include "platform/paths/PathMapper.h"
#include "platform/prompt/Prompter.h"

#include <QColor>
#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kit {
class IniAccess;
}

namespace quilmar {

class ToolFolderTable;
class UserRegister;

// "Online-User Infos": who runs Quilmar with the version check on, from the
// shared user register WfxUser.dat, and for the user picked the computer and
// the tool versions found there, each against the reference version of
// Toolversionen.asc in green (equal) or red. Names and values are shown as
// plain text.
class frm_online_info : public QDialog {
    Q_OBJECT
public:
    struct Services {
        kit::Prompter& prompter;
        const kit::PathMapper& paths;
        kit::IniAccess& ini;
        ToolFolderTable& tools;
        UserRegister& users;
    };

    explicit frm_online_info(const Services& services, QWidget* parent = nullptr);

    static constexpr int RowCount = 7;
    // Background of a version box equal to its reference, and of one that is not.
    static inline const QColor Green {0, 255, 0};
    static inline const QColor Red {255, 0, 0};

    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    std::array<QLabel*, RowCount> Label1 {};
    // 0 to 6: the selected user's values; 9 to 13: the reference versions of
    // rows 2 to 6. Indexes 7 and 8 hold no box.
    std::array<QLineEdit*, 14> Text1 {};
    QPushButton* Command1 = nullptr;

    // Fills the list and the reference column. Without the register the user
    // is told so and false says that the window does not appear.
    bool Form_Load();
    void List1_Click();
    void Command1_Click();

private:
    Services services_;
    QString registerFile_;
};

}
