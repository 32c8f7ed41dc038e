/*
 * Each caller gets a setter from source() tied to a new number. show() stores or drops that
 * number's notice and hides the line when none is left. fit() rebuilds the line from every notice,
 * one per row in the order their sources were created, and runs again whenever the line is
 * resized. The tooltip holds the full texts only while some row was shortened.
 */
#include "core/frame/StatusNotices.h"

#include "core/controls/ControlSets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace quilmar {

namespace {

QString fitted(const QString& notice, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(notice) <= width)
        return notice;
    // Only the first ": " counts as the end of the lead.
    const qsizetype lead = notice.indexOf(u": "_s);
    if (lead < 0)
        return metrics.elidedText(notice, Qt::ElideMiddle, width);
    // The lead keeps its colon and loses its end if needed, while the rest loses its middle. For
    // example, "Waiting: /very/long/path" too wide becomes "Waiting:" and "/very/…/path" on the
    // next row.
    return metrics.elidedText(notice.left(lead + 1), Qt::ElideRight, width) + u'\n'
        + metrics.elidedText(notice.mid(lead + 2), Qt::ElideMiddle, width);
}

}

StatusNotices::StatusNotices(const StatusBarControls& bar)
    : line_(*bar.NoticeLine)
{
    // The line's width is known only once the window is laid out.
    line_.installEventFilter(this);
}

std::function<void(const QString&)> StatusNotices::source()
{
    // Sources are numbered from 0 in call order, so the map lists notices by source age. The
    // setter holds this and is valid only while the object lives.
    return [this, source = sources_++](const QString& text) { show(source, text); };
}

bool StatusNotices::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &line_ && event->type() == QEvent::Resize)
        fit();
    // The event is passed on, so the label still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void StatusNotices::show(int source, const QString& text)
{
    if (text.isEmpty())
        notices_.erase(source);
    else
        notices_[source] = text;
    line_.setVisible(!notices_.empty());
    fit();
}

void StatusNotices::fit()
{
    QStringList full;
    QStringList shown;
    for (const auto& [source, notice] : notices_) {
        full.append(notice);
        shown.append(fitted(notice, line_.fontMetrics(), line_.contentsRect().width()));
    }
    const QString text = shown.join(u'\n');
    if (text != line_.text())
        line_.setText(text);
    // What lost its middle is there in full.
    line_.setToolTip(shown == full ? QString() : full.join(u'\n'));
}

}
