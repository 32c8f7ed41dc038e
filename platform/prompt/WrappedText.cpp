/*
 * Breaks each LF-separated line on its own. A line that fits stays whole. Any other line is split
 * at runs of spaces into words that LineBreaker greedily packs into lines measured with the font
 * metrics. A word wider than a line is cut at grapheme boundaries.
 */
#include "platform/prompt/WrappedText.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace kit {

namespace {

class LineBreaker {
public:
    LineBreaker(const QFontMetrics& metrics, int width)
        : metrics_(metrics)
        , width_(width)
    {
    }

    // Adds a word with the blanks before it.
    void add(const QString& blanks, QString word)
    {
        // A word joins the current line together with its blanks only if the whole fits. Otherwise
        // the blanks are dropped and the word starts a new line.
        if (fits(current_ + blanks + word)) {
            current_ += blanks + word;
            return;
        }
        if (!current_.isEmpty())
            finishLine();
        // Each piece has at least one grapheme, so the loop ends even when one character alone is
        // wider than the width. The last piece stays open as the current line.
        while (!fits(word)) {
            const qsizetype cut = longestFittingStart(word);
            lines_.append(word.left(cut));
            word.remove(0, cut);
        }
        current_ = word;
    }

    QStringList finish(const QString& trailingBlanks)
    {
        // Trailing blanks are kept only if they still fit on the last line.
        if (fits(current_ + trailingBlanks))
            current_ += trailingBlanks;
        finishLine();
        return lines_;
    }

private:
    bool fits(const QString& text) const { return metrics_.horizontalAdvance(text) <= width_; }

    void finishLine()
    {
        lines_.append(current_);
        current_.clear();
    }

    // The length of the word's longest start that fits, whole characters
    // only, at least one character.
    qsizetype longestFittingStart(const QString& word) const
    {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        // The cut starts at the first grapheme boundary and grows while the start still fits;
        // toNextBoundary gives -1 at the end, which stops the loop.
        qsizetype cut = characters.toNextBoundary();
        for (qsizetype next = characters.toNextBoundary(); next > 0 && fits(word.left(next)); next = characters.toNextBoundary())
            cut = next;
        return cut;
    }

    const QFontMetrics& metrics_;
    const int width_;
    QString current_;
    QStringList lines_;
};

QStringList wrappedLine(const QString& line, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return {line};
    LineBreaker breaker(metrics, width);
    qsizetype at = 0;
    for (;;) {
        qsizetype wordStart = at;
        // Only spaces separate words; tabs stay inside them.
        while (wordStart < line.size() && line[wordStart] == u' ')
            ++wordStart;
        const QString blanks = line.mid(at, wordStart - at);
        // Trailing spaces, or a line of only spaces, end the line through finish.
        if (wordStart == line.size())
            return breaker.finish(blanks);
        qsizetype wordEnd = line.indexOf(u' ', wordStart);
        if (wordEnd < 0)
            wordEnd = line.size();
        breaker.add(blanks, line.mid(wordStart, wordEnd - wordStart));
        at = wordEnd;
    }
}

}

QString wrappedText(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        lines += wrappedLine(line, metrics, width);
    return lines.join(u'\n');
}

}
