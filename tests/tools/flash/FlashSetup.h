#pragma once

#include "platform/files/NativeFileOperations.h"
#include "tests/tools/launchers/LauncherFixture.h"
#include "tools/batch/BatchControlFiles.h"
#include "tools/batch/BatchWatch.h"
#include "tools/flash/FlashModes.h"

#include <QSlider>

#include <memory>
#include <utility>
#include <vector>

namespace quilmar::test {

// The flash modes, the batch control files and the batch watch over the main
// window's controls, on an installation whose flash tool lies in a folder
// with a blank ("C:\Flash Tool\BIN", so its files lie in "C:\Flash
// Tool\Batch" and "C:\Flash Tool\sgdat").
class FlashSetup : public LauncherSetup {
public:
    FlashSetup()
    {
        write("C:\\QUILMAR\\quilmar.ini",
              "[APP]\nCORVANE.INI=C:\\CORVANE\\BIN\nsparlint.ini=C:\\Flash Tool\\BIN\nFERLIN.INI=C:\\Flash Tool\\BIN\n");
        write("C:\\Flash Tool\\BIN\\SPARLINT.INI",
              "[EINSTELLUNGEN]\nCabdFormat=IPO\n[Expert-Modus-Konfiguration]\nKF_PABD=C:\\F\\10FLASH.IPS\n"
              "KF_PSGBD=C:\\F\\10FLASH.PRG\nKF_SG_ADR=12\nKF_DATEN_DATEI=\nKF_PROGRAMM_DATEI=C:\\F\\P.0PA\n"
              "KF_DIAG_PROT=C:\\F\\diag.txt\n");
        write("C:\\Flash Tool\\BIN\\FERLIN.INI", "[Kennfeldprog]\nZBNUMMER=0012345\n[SETUP]\nCabdFormat=IPO\n");
        write(batch("TEST.ctl"), "[FGNUMMER]\nFGN=X\n");
        write(batch("Other Run.CTL"), "[FGNUMMER]\nFGN=X\n");
        write(batch("JOBS.ct2"), "[MULTIFLASH]\n");
        write(batch("notes.txt"), "");
        write("C:\\Flash Tool\\sgdat\\ABC.ips", "");
        state.EditorPath = QStringLiteral("C:\\WINDOWS\\notepad.exe");

        fileOperations = std::make_unique<kit::NativeFileOperations>(paths);
        watch = std::make_unique<BatchWatch>(
            BatchWatch::Services {state, prompter, trace, paths, clock, processes, *fileOperations,
                                  [this](const QString& text) { notices.push_back(text); }},
            *form, *form);
        batchFiles = std::make_unique<BatchControlFiles>(batchFileServices(), *form, *files, QLocale::c());
        modes = std::make_unique<FlashModes>(
            FlashModes::Services {state, prompter, trace, paths, tools, processes, settingsWindows}, *form, calls,
            *chosen, *form, *form, *form->Command1, *options, *writes, *watch,
            [this](const QString& folder, const QString& file) { multibatch.emplace_back(folder, file); });
    }

    ~FlashSetup()
    {
        modes.reset();
        batchFiles.reset();
        watch.reset();
    }

    BatchControlFiles::Services batchFileServices()
    {
        return {state, prompter, trace, ini, tools, processes, *fileOperations};
    }

    static std::string batch(const std::string& name) { return "C:\\Flash Tool\\Batch\\" + name; }

    // The slider at that position, as the user moves it.
    void toMode(int mode)
    {
        form->Slider1->setValue(mode);
        modes->Slider1_Change();
    }

    std::unique_ptr<kit::NativeFileOperations> fileOperations;
    std::unique_ptr<BatchWatch> watch;
    std::unique_ptr<BatchControlFiles> batchFiles;
    std::unique_ptr<FlashModes> modes;
    std::vector<std::pair<QString, QString>> multibatch;
    // The main window's word on waits for left processes, as given.
    std::vector<QString> notices;
};

inline const std::string endMarker = "[Batch]\r\nEND=on\r\n";

}
