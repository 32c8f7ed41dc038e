/*
 * Paints a lamp in its colour, dimmed when dark, and blinks it with a timer that flips a dark
 * phase every half second while blink is on. Each setter stores its value and schedules a repaint.
 */
#include "core/widgets/LedIndicator.h"

#include <QMouseEvent>
#include <QPainter>

namespace quilmar {

namespace {

constexpr int blinkMs = 500;

}

LedIndicator::LedIndicator(QWidget* parent)
    : QWidget(parent)
{
    blinkTimer_.setInterval(blinkMs);
    // Each tick flips the phase, and paintEvent draws the lamp dark during the dark phase.
    connect(&blinkTimer_, &QTimer::timeout, this, [this] {
        blinkPhaseDark_ = !blinkPhaseDark_;
        update();
    });
}

void LedIndicator::setValue(bool lit)
{
    value_ = lit;
    update();
}

void LedIndicator::setBlink(bool on)
{
    blink_ = on;
    // Every change of blink restarts in the light phase, so a lamp set to blink shows lit first.
    blinkPhaseDark_ = false;
    if (on)
        blinkTimer_.start();
    else
        blinkTimer_.stop();
    update();
}

void LedIndicator::setLedcolor(int code)
{
    ledcolor_ = code;
    update();
}

void LedIndicator::setShape(int shape)
{
    shape_ = shape;
    update();
}

QColor LedIndicator::litColour() const
{
    switch (ledcolor_) {
    case 1:
        return QColor(0, 200, 0);
    case 2:
        return QColor(230, 200, 0);
    default:
        return QColor(220, 0, 0);
    }
}

void LedIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A lamp shows lit only when its value is on and it is not in a blink's dark phase; otherwise
    // the same colour is drawn darker.
    const bool lit = value_ && !(blink_ && blinkPhaseDark_);
    painter.setBrush(lit ? litColour() : litColour().darker(300));
    painter.setPen(QPen(Qt::darkGray, 1));
    // Inset by one pixel so the one-pixel outline is not cut off at the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (shape_ == 1)
        painter.drawEllipse(area);
    else
        painter.drawRect(area);
}

void LedIndicator::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The base handler still runs after clicked(), and for every button.
    QWidget::mousePressEvent(event);
}

}
