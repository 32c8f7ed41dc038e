/*
 * Lays out three labelled boxes for decimal, hexadecimal and characters, each starting at "0".
 * Each user edit of a box goes to Text1_Change, which converts that box's text through the
 * Conversion functions and overwrites the other two boxes.
 */
#include "utilities/converter/Form1.h"

#include "utilities/converter/Conversion.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace zifferon {

Form1::Form1(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Dezimal Hex Ascii"));

    const QString captions[3] = {QStringLiteral("dezimal"), QStringLiteral("hex"), QStringLiteral("ascii")};
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* grid = new QGridLayout(this);
    for (int index = 0; index < 3; ++index) {
        Label1[index] = new QLabel(captions[index], this);
        Label1[index]->setFont(fixed);
        Text1[index] = new QLineEdit(QStringLiteral("0"), this);
        grid->addWidget(Label1[index], index, 0);
        grid->addWidget(Text1[index], index, 1);
        // Only the user's typing converts: the boxes set here stay as set.
        connect(Text1[index], &QLineEdit::textEdited, this, [this, index] { Text1_Change(index); });
    }
}

void Form1::Text1_Change(int Index)
{
    const QString typed = Text1[Index]->text();
    // Index 0 is decimal, 1 is hex and any other index is the characters box. For example, typing
    // 65 into decimal gives hex 0041, and characters code 0 followed by A.
    const Boxes boxes = Index == 0 ? afterDecimalTyped(typed) : Index == 1 ? afterHexTyped(typed) : afterCharactersTyped(typed);
    const QString texts[3] = {boxes.decimal, boxes.hex, boxes.characters};
    for (int other = 0; other < 3; ++other) {
        if (other != Index)
            Text1[other]->setText(texts[other]);
    }
}

}
