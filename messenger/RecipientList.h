#pragma once

#include <QListWidget>

namespace munvale {

// The recipient list. It reports each mouse press after the list has handled
// it; a right press leaves the selection as it is, because the right button
// dials the entries already selected.
class RecipientList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void mousePressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}
