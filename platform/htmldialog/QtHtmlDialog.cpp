/*
 * On the first show, loads the page module from the folder of the binary that holds this code and
 * caches its entry point; every page then runs through that entry point. A failed load throws
 * error 53 with the loader's message, and a missing entry point throws error 453 with the module's
 * path.
 */
#include "platform/htmldialog/QtHtmlDialog.h"

#include "platform/command/ModalSession.h"
#include "platform/command/RunningCommand.h"
#include "platform/error/FileErrors.h"
#include "platform/htmldialog/HtmlPageModule.h"

using namespace Qt::StringLiterals;

namespace kit {

void QtHtmlDialog::show(QWidget* owner, const QUrl& url, const QString& options)
{
    // Its window runs in the module; nobody is left to read a page.
    if (ModalSession::ended())
        return;
    if (!showPage_) {
        const std::filesystem::path module
            = folderOfLoadedFile(static_cast<const void*>(&htmlPageEntryPoint)) / htmlPageModuleName;
        if (!module_.load(module))
            throw AppError {53, appError(53).description + u": "_s + QString::fromStdString(module_.error())};
        showPage_ = reinterpret_cast<ShowHtmlPage>(module_.symbol(htmlPageEntryPoint));
        if (!showPage_)
            throw AppError {453, appError(453).description + u": kit_show_html_page, "_s
                                     + QString::fromStdString(module.string())};
    }
    RunningCommand running;
    showPage_(owner, url, options);
}

}
