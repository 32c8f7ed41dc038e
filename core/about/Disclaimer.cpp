/*
 * Returns the fixed warranty disclaimer as one HTML string of paragraphs, most of them opened by a
 * bold heading, and a closing paragraph without one.
 */
#include "core/about/Disclaimer.h"

using namespace Qt::StringLiterals;

namespace quilmar {

QString disclaimerText()
{
    // The adjacent literals join into one, and the u prefix and the _s suffix apply to the whole
    // text. frmAbout passes the result to setHtml, so a < or & added to the wording is read as
    // markup, and each paragraph needs its own p tags.
    return u"<p><b>No warranty.</b> This program is provided as it is, without warranty of any kind, either expressed "
           "or implied, including, but not limited to, the implied warranties of merchantability, fitness for a "
           "particular purpose and non-infringement. The entire risk as to the quality and performance of the program "
           "lies with you. Should the program prove defective, you assume the cost of all necessary servicing, repair "
           "or correction.</p>"
           "<p><b>Workshop use.</b> The program configures and starts diagnosis and programming tools that change the "
           "software and the data of vehicle control units. Programming a control unit with the wrong data, with the "
           "wrong interface settings, with a weak vehicle battery or with a connection that is interrupted may leave "
           "the control unit unusable. Before every programming run, check the vehicle, the interface, the power "
           "supply and the selected data yourself, and follow the instructions of the vehicle's maker and of the tools "
           "that the program starts. The program does not replace these checks and does not take over any of them.</p>"
           "<p><b>Limitation of liability.</b> In no event, unless required by applicable law or agreed to in writing, "
           "shall the authors or any other party who may modify or distribute the program be liable to you for damages, "
           "including any general, special, incidental or consequential damages arising out of the use or the inability "
           "to use the program, including but not limited to loss of data, data being rendered inaccurate, damage to "
           "vehicles or control units, losses sustained by you or by third parties, or a failure of the program to "
           "operate with any other programs, even if such holder or other party has been advised of the possibility of "
           "such damages.</p>"
           "<p><b>Third-party tools.</b> The diagnosis runtime, the flash and coding tools, the interface drivers and "
           "every other program that this program starts or configures are products of their own makers and come with "
           "their own terms. No warranty given here extends to them, and nothing said here grants a right to use them.</p>"
           "<p><b>Network data.</b> The program shares your user name, your computer name and the versions of the tools "
           "installed on your workstation with the colleagues who use the same user register. Do not use the program "
           "where this is not allowed.</p>"
           "<p><b>Changes.</b> The program may be changed or its distribution ended at any time without notice. "
           "Updates are offered as they are; installing an update is your decision, and the terms of this disclaimer "
           "apply to every version. Keep a copy of your configuration files before you update, so that you can return "
           "to the state that worked for you; the program does not keep such copies of its own.</p>"
           "<p>If any part of this disclaimer is held invalid, the remaining parts stay in force, and the invalid part "
           "is replaced by the valid provision that comes closest to its purpose.</p>"_s;
}

}
