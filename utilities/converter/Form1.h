#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;

namespace zifferon {

// The converter window: typing into the decimal, hexadecimal or character
// box updates the other two.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);

    // Decimal, hexadecimal and characters.
    std::array<QLineEdit*, 3> Text1{};
    std::array<QLabel*, 3> Label1{};

    void Text1_Change(int Index);
};

}
