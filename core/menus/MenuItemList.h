// The items of the main window's menu bar, one line each, in display order.
// This list is the one place an item is written: the menu table, the members
// of MenuControls, their assignment in Form1 and the enum of click handlers
// are made from it. Each of those includes this file with MENU_ITEM defined
// as it needs it (no include guard on purpose).
//
// MENU_ITEM(depth, kind, name, index, caption, state, shortcut)
//   depth     nesting, 0 for the menu bar itself; a Menu's items follow it
//             one level deeper
//   kind      MenuKind: Menu opens a submenu; Item has the handler
//             <name>_Click; NoHandler has none; ArrayStart begins a control
//             array (with one handler <name>_Click for all its items) and
//             ArrayItem continues it
//   name      the control name
//   index     the index in its control array, 0 when it has none
//   caption   UTF-8, "&" before the access letter
//   state     ItemState at creation
//   shortcut  Ctrl together with this letter, 0 for none
//
// A new item is one line here; one with a handler is also bound by the
// subsystem that owns it: menuHandlers_.add(MenuHandler::<name>_Click, ...).

MENU_ITEM(0, Menu, Datei, 0, "&Datei", Normal, 0)
MENU_ITEM(1, Menu, Oeffnen, 0, "&Öffnen", Normal, 0)
MENU_ITEM(2, Menu, INI, 0, "*.&INI", Normal, 0)
MENU_ITEM(3, ArrayStart, edit_ini, 1, "&Quilmar.INI", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 2, "C&orvane.INI", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 3, "&Ferlin.ini", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 4, "&YRF.ini", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 5, "&Sparlint.ini", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 6, "&OBD.INI", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 7, "&Can32.ini", Normal, 0)
MENU_ITEM(3, ArrayItem, edit_ini, 8, "&Remote.ini", Normal, 0)
MENU_ITEM(2, Menu, LOG, 0, "SYSTEM LOGS", Normal, 0)
MENU_ITEM(3, Item, error_anzeigen, 0, "&Error1.log", Normal, 'E')
MENU_ITEM(3, Item, CANtrc_anzeigen, 0, "&CAN32.vlf", Normal, 0)
MENU_ITEM(3, Item, Quilmar1trc_anzeigen, 0, "Q&uilmar1.trc", Normal, 0)
MENU_ITEM(1, Item, Form1_Reconfig, 0, "&Rekonfigurieren", Normal, 0)
MENU_ITEM(1, Item, Beenden, 0, "&Beenden", Normal, 'B')
MENU_ITEM(0, Menu, DHCP, 1, "&DHCP", Normal, 0)
MENU_ITEM(1, Item, DHCPLOGON, 0, "DHCP LogON", Normal, 'O')
MENU_ITEM(1, Item, DHCPLOGOFF, 0, "DHCP LogOFF", Normal, 'F')
MENU_ITEM(0, Menu, trace, 0, "&Trace", Normal, 0)
MENU_ITEM(1, Item, API_anzeigen, 0, "&API Trace anzeigen", Normal, 'A')
MENU_ITEM(1, Item, IFH_anzeigen, 0, "&IFH Trace anzeigen", Normal, 'I')
MENU_ITEM(1, Menu, API_IFH_copy_del_menu, 0, "*.&trc  verschieben.", Normal, 0)
MENU_ITEM(2, ArrayStart, API_IFH_copy_del, 1, "API als v.trc verschieben.", Normal, 0)
MENU_ITEM(2, ArrayItem, API_IFH_copy_del, 2, "API als ap.trc verschieben.", Normal, 0)
MENU_ITEM(2, ArrayItem, API_IFH_copy_del, 3, "API als np.trc verschieben.", Normal, 0)
MENU_ITEM(2, ArrayItem, API_IFH_copy_del, 4, "API als ad.trc verschieben.", Normal, 0)
MENU_ITEM(2, ArrayItem, API_IFH_copy_del, 5, "API als nd.trc verschieben.", Normal, 0)
MENU_ITEM(2, ArrayItem, API_IFH_copy_del, 6, "API und IFH als &Flashabbruch verschieben.", Normal, 'X')
MENU_ITEM(1, Item, API_IFH_del, 0, "*.t&rc löschen", Normal, 'L')
MENU_ITEM(0, Menu, Tooleinstellungen, 0, "&Einstellungen", Normal, 0)
MENU_ITEM(1, Item, Pfadeinstellungen, 0, "&Pfadeinstellungen", Normal, 0)
MENU_ITEM(1, Item, EDITOR_select, 0, "&Editor festlegen", Normal, 0)
MENU_ITEM(1, Menu, Optionen, 1, "&Optionen", Normal, 0)
MENU_ITEM(2, Item, FensterFE, 0, "&Fenster in Vordergrund", Checked, 0)
MENU_ITEM(2, NoHandler, firstclick, 0, "First&Click", Invisible, 0)
MENU_ITEM(2, Item, VM_Control_check, 0, "BRIMO Verbindungsmanager Steuern", Checked, 0)
MENU_ITEM(2, Menu, Online, 0, "Online", Normal, 0)
MENU_ITEM(3, Item, user_scan, 0, "Quilmar &Benutzer prüfen", Checked, 0)
MENU_ITEM(3, Item, online_Versions_check, 0, "&Versions-Check", Checked, 0)
MENU_ITEM(3, Item, cmd_check_online_update, 0, "&Update prüfen", Checked, 0)
MENU_ITEM(0, Menu, Sonderfunktionen, 0, "&Funktionen", Normal, 0)
MENU_ITEM(1, Menu, FlashVerifikation1, 0, "Verifikation &1", Normal, 0)
MENU_ITEM(2, Item, Convert, 0, "&ASCI-Converter", Normal, 0)
MENU_ITEM(2, Item, PABD_SG_Checker, 0, "&PABD_SG Checker", Invisible, 0)
MENU_ITEM(2, Item, TKR, 0, "Testschlüssel &entfernen", Normal, 0)
MENU_ITEM(2, Item, TKI, 0, "Testschlüssel ein&fügen", Normal, 0)
MENU_ITEM(2, Item, ExtTimer, 0, "&Timer", Normal, 0)
MENU_ITEM(2, Item, HECUHNR, 0, "Physikalische HWNr lesen funktional", Normal, 0)
MENU_ITEM(1, Menu, FlashVerifikation2, 0, "Verifikation &2", Normal, 0)
MENU_ITEM(2, Item, WDP_Folder_Rename, 0, "WDP Ordner nach WEB-Export umbenennen", Disabled, 0)
MENU_ITEM(2, Item, cmd_wdpfexp, 0, "WDP im Expert Mode flashen", Disabled, 0)
MENU_ITEM(2, Item, ISTUFE_Write, 0, "I-Stufe schreiben", Normal, 0)
MENU_ITEM(2, Item, ISTUFE_Read, 0, "I-Stufe lesen", Normal, 0)
MENU_ITEM(2, Item, Codierdaten_update, 0, "Codierdaten aktualisieren", Disabled, 0)
MENU_ITEM(2, Item, get_FA1, 0, "Fahrzeugauftrag lesen", Normal, 0)
MENU_ITEM(2, Item, LFGNR1, 0, "Fahrgestellnummer bearbeiten", Normal, 0)
MENU_ITEM(2, Item, FGChecksum, 0, "&FG-Prüfsumme", Normal, 0)
MENU_ITEM(2, Menu, PS10, 0, "&PS10", Disabled, 0)
MENU_ITEM(3, Item, PS10_PW, 0, "&PS10 Power", Checked, 0)
MENU_ITEM(3, Item, PS10_AUFN, 0, "&Aufnahme E/A", Normal, 0)
MENU_ITEM(1, Menu, Tools_menue, 0, "&Tools", Normal, 0)
MENU_ITEM(2, Item, open_Munvale, 0, "&Munvale Net-Send-Manager", Normal, 0)
MENU_ITEM(0, Menu, sonstiges, 1, "&?", Normal, 0)
MENU_ITEM(1, Item, open_tipsundtricks, 0, "&Tips und Tricks", Normal, 0)
MENU_ITEM(1, Item, open_manual, 0, "&Handbuch", Normal, 0)
MENU_ITEM(1, Item, cmdUPDATE, 0, "Online &Update", Normal, 0)
MENU_ITEM(1, Item, Info, 0, "Inf&o", Normal, 0)
