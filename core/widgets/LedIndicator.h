#pragma once

#include <QTimer>
#include <QWidget>

namespace quilmar {

// The lamp of the kit's windows: lit or dark (value), steady or blinking
// (blink), a colour code (ledcolor: 0 red, 1 green, 2 yellow) and a shape
// (shape: 1 round, any other square). A press with the left button emits
// clicked(), so a lamp can serve as a switch.
class LedIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LedIndicator(QWidget* parent = nullptr);

    bool value() const { return value_; }
    void setValue(bool lit);

    bool blink() const { return blink_; }
    void setBlink(bool on);

    int ledcolor() const { return ledcolor_; }
    void setLedcolor(int code);

    int shape() const { return shape_; }
    void setShape(int shape);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor litColour() const;

    bool value_ = true;
    bool blink_ = false;
    bool blinkPhaseDark_ = false;
    int ledcolor_ = 0;
    int shape_ = 0;
    QTimer blinkTimer_;
};

}
