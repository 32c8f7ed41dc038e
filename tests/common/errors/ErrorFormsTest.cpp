/*
 * Checks the message text, box style and title that each error form factory builds for one error,
 * number 53 with "File not found", and that none of these forms has a trace line. Each FormCase
 * row holds one factory call and what it must produce. The test runs the same four checks on every
 * row, and the row's name becomes the test's name.
 */
#include "common/errors/ErrorForms.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const kit::AppError notFound{53, u"File not found"_s};

struct FormCase {
    const char* name;
    kit::ErrorForm form;
    QString text;
    int style;
    QString title;
};

class ErrorFormText : public testing::TestWithParam<FormCase> {};

TEST_P(ErrorFormText, BuildsTheBoxOfItsForm)
{
    const FormCase& c = GetParam();
    EXPECT_EQ(c.form.text(notFound), c.text);
    EXPECT_EQ(c.form.style, c.style);
    EXPECT_EQ(c.form.title, c.title);
    EXPECT_FALSE(c.form.traceLine);
}

// numberForm joins description, separator and number, then the second separator and label when
// they are given: "File not found" + "; " + "53" + " ; " + label. locationForm puts "\r\nIn: " and
// two backslashes before the location.
INSTANTIATE_TEST_SUITE_P(Forms, ErrorFormText,
    testing::Values(FormCase{"Description", kit::descriptionForm(), u"File not found"_s, 0, {}},
        FormCase{"ErrNr", kit::errNrForm(u"Versionscheck"_s), u"File not found ErrNr: 53"_s, 48, u"Versionscheck"_s},
        FormCase{"Semicolon", kit::numberForm(u"; "_s), u"File not found; 53"_s, 0, {}},
        FormCase{"BlankSemicolon", kit::numberForm(u" ; "_s), u"File not found ; 53"_s, 0, {}},
        FormCase{"WindowLabel", kit::numberForm(u"; "_s, u"; "_s, u"frm_path.Command1_Click"_s),
            u"File not found; 53; frm_path.Command1_Click"_s, 0, {}},
        FormCase{"ProcedureLabel", kit::numberForm(u"; "_s, u" ; "_s, u"Frm_EDITOR Form_Load"_s),
            u"File not found; 53 ; Frm_EDITOR Form_Load"_s, 0, {}},
        FormCase{"Location", kit::locationForm(u"mod_quilmar\\Multibatch_Start"_s),
            u"File not found\r\nIn: \\\\mod_quilmar\\Multibatch_Start"_s, 0, {}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

}
