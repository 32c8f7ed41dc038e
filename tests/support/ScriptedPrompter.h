#pragma once

#include "platform/prompt/Prompter.h"
#include "tests/support/QStringPrinter.h"

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace kit::test {

// A Prompter for tests: the test queues the boxes it expects, in order, with
// the answer to give. A box that does not match the next expectation fails the
// test; expectations still queued when the prompter is destroyed fail it too.
// Texts and titles match exactly when given as QString, or through any matcher.
// Once the modal session has ended (a termination), boxes are answered as the
// program's boxes then are, with the default button or no text, and expect
// nothing.
class ScriptedPrompter : public Prompter {
public:
    using TextMatcher = testing::Matcher<const QString&>;

    struct Box {
        enum class Kind { Message, Input };
        Kind kind;
        QString text;
        int style;
        QString title;
        QString defaultText;
    };

    ~ScriptedPrompter() override;

    // The next box is a message box; it is answered with the button code.
    void expectMessage(TextMatcher text, int style, TextMatcher title, int answer);

    // The next box is an input box; it is answered with the text (empty: Cancel).
    void expectInput(TextMatcher prompt, TextMatcher title, TextMatcher defaultText, QString answer);

    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

    // Every box shown so far, expected or not.
    const std::vector<Box>& shown() const { return shown_; }

    // Boxes still expected.
    std::size_t pending() const { return expected_.size(); }

    // Runs while each box is shown, before it is answered: what events that
    // run inside a real box would do (a timer, a termination request).
    std::function<void(const Box&)> whileShown;

private:
    struct Expectation {
        Box::Kind kind;
        TextMatcher text;
        int style;
        TextMatcher title;
        TextMatcher defaultText;
        int answer;
        QString answerText;
    };

    // The next expectation when it matches the box; otherwise a failure is
    // recorded and nothing is taken from the queue.
    std::optional<Expectation> take(const Box& box);

    std::deque<Expectation> expected_;
    std::vector<Box> shown_;
};

}
