/*
 * Implements the scripted prompter. Both message and input build a Box and hand it to take, which
 * records it in shown_ and compares it with the front of expected_; the expectation is removed
 * only when it matches. On an empty queue or a mismatch a non-fatal failure is added, and Cancel
 * or empty text is returned. whileShown runs after take, so it sees the box already recorded. Once
 * ModalSession::ended() holds, boxes skip take: they are neither recorded nor matched.
 */
#include "tests/support/ScriptedPrompter.h"

#include "platform/command/ModalSession.h"

#include <sstream>

namespace kit::test {

namespace {

// Texts go through PrintTo, so they appear quoted with escapes. For example, a newline and
// carriage return print as \n\r, which the tests match. Style is printed only for message boxes.
std::string describe(const ScriptedPrompter::Box& box)
{
    std::ostringstream out;
    if (box.kind == ScriptedPrompter::Box::Kind::Message) {
        out << "message box ";
        PrintTo(box.text, &out);
        out << ", style " << box.style << ", title ";
        PrintTo(box.title, &out);
    } else {
        out << "input box ";
        PrintTo(box.text, &out);
        out << ", title ";
        PrintTo(box.title, &out);
        out << ", default ";
        PrintTo(box.defaultText, &out);
    }
    return out.str();
}

std::string describe(const testing::Matcher<const QString&>& matcher)
{
    std::ostringstream out;
    matcher.DescribeTo(&out);
    return out.str();
}

}

ScriptedPrompter::~ScriptedPrompter()
{
    // Each expectation left over adds its own non-fatal failure, so the destructor reports every
    // box never shown, not only the first.
    for (const Expectation& e : expected_) {
        ADD_FAILURE() << "Expected box was never shown: " << (e.kind == Box::Kind::Message ? "message box with text " : "input box with prompt ")
                      << describe(e.text) << ", title " << describe(e.title);
    }
}

void ScriptedPrompter::expectMessage(TextMatcher text, int style, TextMatcher title, int answer)
{
    // A message box always carries an empty defaultText, so its expectation takes testing::_
    // there. answerText stays unused.
    expected_.push_back({Box::Kind::Message, std::move(text), style, std::move(title), testing::_, answer, {}});
}

void ScriptedPrompter::expectInput(TextMatcher prompt, TextMatcher title, TextMatcher defaultText, QString answer)
{
    // Style 0 matches the 0 that input puts in every input Box.
    expected_.push_back({Box::Kind::Input, std::move(prompt), 0, std::move(title), std::move(defaultText), 0, std::move(answer)});
}

std::optional<ScriptedPrompter::Expectation> ScriptedPrompter::take(const Box& box)
{
    shown_.push_back(box);
    if (expected_.empty()) {
        ADD_FAILURE() << "Unexpected " << describe(box);
        return std::nullopt;
    }
    // All five fields must match, and style by plain equality. A Critical box against an OkOnly
    // expectation fails even with equal text.
    const Expectation& next = expected_.front();
    const bool matches = next.kind == box.kind && next.text.Matches(box.text) && next.style == box.style
        && next.title.Matches(box.title) && next.defaultText.Matches(box.defaultText);
    if (!matches) {
        ADD_FAILURE() << "Unexpected " << describe(box) << "\n  expected " << (next.kind == Box::Kind::Message ? "message box: text " : "input box: prompt ")
                      << describe(next.text) << ", style " << next.style << ", title " << describe(next.title);
        return std::nullopt;
    }
    // Copied before pop_front, since next refers into the deque.
    std::optional<Expectation> taken = next;
    expected_.pop_front();
    return taken;
}

int ScriptedPrompter::message(const QString& text, int style, const QString& title)
{
    // No box is recorded here. The answer follows only the style, as the program's own boxes do
    // after termination.
    if (ModalSession::ended())
        return defaultButton(style);
    const Box box {Box::Kind::Message, text, style, title, {}};
    const std::optional<Expectation> e = take(box);
    if (whileShown)
        whileShown(box);
    return e ? e->answer : BoxButton::Cancel;
}

QString ScriptedPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (ModalSession::ended())
        return QString();
    const Box box {Box::Kind::Input, prompt, 0, title, defaultText};
    const std::optional<Expectation> e = take(box);
    if (whileShown)
        whileShown(box);
    return e ? e->answerText : QString();
}

}
