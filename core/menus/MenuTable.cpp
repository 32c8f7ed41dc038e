#include "core/menus/MenuTable.h"

namespace quilmar {

namespace {

constexpr ItemState N = ItemState::Normal;
constexpr ItemState Checked = ItemState::Checked;
constexpr ItemState Invisible = ItemState::Invisible;
constexpr ItemState Disabled = ItemState::Disabled;

constexpr MenuEntry entries[] = {
    {0, "Datei", 0, "&Datei", N, 0, nullptr},
    {1, "Oeffnen", 0, "&Öffnen", N, 0, nullptr},
    {2, "INI", 0, "*.&INI", N, 0, nullptr},
    {3, "edit_ini", 1, "&Quilmar.INI", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 2, "C&orvane.INI", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 3, "&Ferlin.ini", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 4, "&YRF.ini", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 5, "&Sparlint.ini", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 6, "&OBD.INI", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 7, "&Can32.ini", N, 0, "edit_ini_Click"},
    {3, "edit_ini", 8, "&Remote.ini", N, 0, "edit_ini_Click"},
    {2, "LOG", 0, "SYSTEM LOGS", N, 0, nullptr},
    {3, "error_anzeigen", 0, "&Error1.log", N, 'E', "error_anzeigen_Click"},
    {3, "CANtrc_anzeigen", 0, "&CAN32.vlf", N, 0, "CANtrc_anzeigen_Click"},
    {3, "Quilmar1trc_anzeigen", 0, "Q&uilmar1.trc", N, 0, "Quilmar1trc_anzeigen_Click"},
    {1, "Form1_Reconfig", 0, "&Rekonfigurieren", N, 0, "Form1_Reconfig_Click"},
    {1, "Beenden", 0, "&Beenden", N, 'B', "Beenden_Click"},
    {0, "DHCP", 1, "&DHCP", N, 0, nullptr},
    {1, "DHCPLOGON", 0, "DHCP LogON", N, 'O', "DHCPLOGON_Click"},
    {1, "DHCPLOGOFF", 0, "DHCP LogOFF", N, 'F', "DHCPLOGOFF_Click"},
    {0, "trace", 0, "&Trace", N, 0, nullptr},
    {1, "API_anzeigen", 0, "&API Trace anzeigen", N, 'A', "API_anzeigen_Click"},
    {1, "IFH_anzeigen", 0, "&IFH Trace anzeigen", N, 'I', "IFH_anzeigen_Click"},
    {1, "API_IFH_copy_del_menu", 0, "*.&trc  verschieben.", N, 0, nullptr},
    {2, "API_IFH_copy_del", 1, "API als v.trc verschieben.", N, 0, "API_IFH_copy_del_Click"},
    {2, "API_IFH_copy_del", 2, "API als ap.trc verschieben.", N, 0, "API_IFH_copy_del_Click"},
    {2, "API_IFH_copy_del", 3, "API als np.trc verschieben.", N, 0, "API_IFH_copy_del_Click"},
    {2, "API_IFH_copy_del", 4, "API als ad.trc verschieben.", N, 0, "API_IFH_copy_del_Click"},
    {2, "API_IFH_copy_del", 5, "API als nd.trc verschieben.", N, 0, "API_IFH_copy_del_Click"},
    {2, "API_IFH_copy_del", 6, "API und IFH als &Flashabbruch verschieben.", N, 'X', "API_IFH_copy_del_Click"},
    {1, "API_IFH_del", 0, "*.t&rc löschen", N, 'L', "API_IFH_del_Click"},
    {0, "Tooleinstellungen", 0, "&Einstellungen", N, 0, nullptr},
    {1, "Pfadeinstellungen", 0, "&Pfadeinstellungen", N, 0, "Pfadeinstellungen_Click"},
    {1, "EDITOR_select", 0, "&Editor festlegen", N, 0, "EDITOR_select_Click"},
    {1, "Optionen", 1, "&Optionen", N, 0, nullptr},
    {2, "FensterFE", 0, "&Fenster in Vordergrund", Checked, 0, "FensterFE_Click"},
    {2, "firstclick", 0, "First&Click", Invisible, 0, nullptr},
    {2, "VM_Control_check", 0, "BRIMO Verbindungsmanager Steuern", Checked, 0, "VM_Control_check_Click"},
    {2, "Online", 0, "Online", N, 0, nullptr},
    {3, "user_scan", 0, "Quilmar &Benutzer prüfen", Checked, 0, "user_scan_Click"},
    {3, "online_Versions_check", 0, "&Versions-Check", Checked, 0, "online_Versions_check_Click"},
    {3, "cmd_check_online_update", 0, "&Update prüfen", Checked, 0, "cmd_check_online_update_Click"},
    {0, "Sonderfunktionen", 0, "&Funktionen", N, 0, nullptr},
    {1, "FlashVerifikation1", 0, "Verifikation &1", N, 0, nullptr},
    {2, "Convert", 0, "&ASCI-Converter", N, 0, "Convert_Click"},
    {2, "PABD_SG_Checker", 0, "&PABD_SG Checker", Invisible, 0, "PABD_SG_Checker_Click"},
    {2, "TKR", 0, "Testschlüssel &entfernen", N, 0, "TKR_Click"},
    {2, "TKI", 0, "Testschlüssel ein&fügen", N, 0, "TKI_Click"},
    {2, "ExtTimer", 0, "&Timer", N, 0, "ExtTimer_Click"},
    {2, "HECUHNR", 0, "Physikalische HWNr lesen funktional", N, 0, "HECUHNR_Click"},
    {1, "FlashVerifikation2", 0, "Verifikation &2", N, 0, nullptr},
    {2, "WDP_Folder_Rename", 0, "WDP Ordner nach WEB-Export umbenennen", Disabled, 0, "WDP_Folder_Rename_Click"},
    {2, "cmd_wdpfexp", 0, "WDP im Expert Mode flashen", Disabled, 0, "cmd_wdpfexp_Click"},
    {2, "ISTUFE_Write", 0, "I-Stufe schreiben", N, 0, "ISTUFE_Write_Click"},
    {2, "ISTUFE_Read", 0, "I-Stufe lesen", N, 0, "ISTUFE_Read_Click"},
    {2, "Codierdaten_update", 0, "Codierdaten aktualisieren", Disabled, 0, "Codierdaten_update_Click"},
    {2, "get_FA1", 0, "Fahrzeugauftrag lesen", N, 0, "get_FA1_Click"},
    {2, "LFGNR1", 0, "Fahrgestellnummer bearbeiten", N, 0, "LFGNR1_Click"},
    {2, "FGChecksum", 0, "&FG-Prüfsumme", N, 0, "FGChecksum_Click"},
    {2, "PS10", 0, "&PS10", Disabled, 0, nullptr},
    {3, "PS10_PW", 0, "&PS10 Power", Checked, 0, "PS10_PW_Click"},
    {3, "PS10_AUFN", 0, "&Aufnahme E/A", N, 0, "PS10_AUFN_Click"},
    {1, "Tools_menue", 0, "&Tools", N, 0, nullptr},
    {2, "open_Munvale", 0, "&Munvale Net-Send-Manager", N, 0, "open_Munvale_Click"},
    {0, "sonstiges", 1, "&?", N, 0, nullptr},
    {1, "open_tipsundtricks", 0, "&Tips und Tricks", N, 0, "open_tipsundtricks_Click"},
    {1, "open_manual", 0, "&Handbuch", N, 0, "open_manual_Click"},
    {1, "cmdUPDATE", 0, "Online &Update", N, 0, "cmdUPDATE_Click"},
    {1, "Info", 0, "Inf&o", N, 0, "Info_Click"},
};

}

std::span<const MenuEntry> mainMenu()
{
    return entries;
}

}
