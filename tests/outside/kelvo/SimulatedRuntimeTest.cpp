// The simulated runtime libKelvo32.so, loaded the way the kit loads the
// runtime's library, from a runtime folder of its own per test.
#include "platform/ini/IniFile.h"
#include "platform/jobapi/KelvoLibrary.h"
#include "tests/support/ScopedEnv.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;
using kit::KelvoLibrary;

namespace {

// Creates the parent folders and writes the text in binary mode, so CR LF line ends reach the file
// unchanged.
void writeFile(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A folder under the temp directory unique to this process and call, so tests never share files;
// anything left there by an earlier run with the same process id is removed first.
fs::path freshFolder()
{
    static int count = 0;
    const fs::path folder
        = fs::temp_directory_path() / ("kit-kelvo-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::remove_all(folder);
    return folder;
}

class SimulatedRuntimeTest : public testing::Test {
protected:
    // Builds BIN and SIM under the test's root, copies libKelvo32.so from KIT_BIN_DIR into BIN and
    // writes a runtime INI naming STD:OBD. Every test therefore starts with a loadable library and
    // an interface.
    SimulatedRuntimeTest()
    {
        fs::create_directories(bin);
        fs::create_directories(sim);
        // A copy, not a link: each test loads the library of its own folder.
        fs::copy_file(fs::path(std::getenv("KIT_BIN_DIR")) / "libKelvo32.so", bin / "libKelvo32.so");
        setRuntimeIni("STD:OBD");
    }
    // Deletes the whole root: library copy, INI, simulation files and state.
    ~SimulatedRuntimeTest() override { fs::remove_all(root); }

    // Rewrites corvane.ini in BIN with the interface and any extra lines. As the tests show, a
    // session reads it when it opens, so a change reaches only sessions opened afterwards.
    void setRuntimeIni(const std::string& interfaceName, const std::string& more = "")
    {
        writeFile(bin / "corvane.ini", "[Configuration]\r\nInterface=" + interfaceName + "\r\n" + more);
    }

    // Copies the demo simulation files from the source tree's demo/runtime/SIM into SIM,
    // overwriting files of the same name.
    void copyDemoFiles()
    {
        fs::copy(fs::path(std::getenv("KIT_SOURCE_DIR")) / "demo" / "runtime" / "SIM", sim,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Runs one job in a session of its own and reads one result; the error
    // text goes to lastError.
    std::string run(const std::string& description, const std::string& job, const std::string& name, int set = 1,
                    const std::string& argument = "")
    {
        std::uint32_t handle = 0;
        // A new session per call, so each run sees the INI as written just before it.
        library.init(handle);
        library.job(handle, description, job, argument, "");
        std::string value;
        library.resultText(handle, value, name, set, "");
        // The error text is read before end, while the handle is still open.
        lastError = library.errorText(handle);
        library.end(handle);
        return value;
    }

    // Members are built in declaration order, so root exists before bin and sim are derived from
    // it.
    const fs::path root = freshFolder();
    const fs::path bin = root / "BIN";
    const fs::path sim = root / "SIM";
    // Points KIT_MACHINE_CONFIG at machine.ini under the root, where the drive-map tests write
    // their [Drives] section.
    kit::test::ScopedEnv machineConfig {"KIT_MACHINE_CONFIG", (root / "machine.ini").string()};
    // The library asks this lambda for its folder, so it loads the copy in this test's BIN.
    KelvoLibrary library {[this] { return bin; }};
    std::string lastError;
};

TEST_F(SimulatedRuntimeTest, DemoFilesAnswerEveryJobTheKitRuns)
{
    copyDemoFiles();
    struct Case {
        const char* interfaceName;
        const char* description;
        const char* job;
        const char* result;
        int set;
        const char* expected;
        const char* argument = "";
    };
    // Description, job and result names match whatever their case, and set 0 holds job-wide
    // results such as SAETZE. The same job answers differently with and without an argument, as
    // the two c_fg_lesen cases on Lm_k40_2 show.
    const Case cases[] = {
        {"STD:OBD", "UTILITY", "interface", "typ", 1, "OBD"},
        {"STD:OBD", "UTILITY", "interface", "JOB_STATUS", 1, "OKAY"},
        {"ENET", "UTILITY", "interface", "TYP", 1, "ENET"},
        {"REMOTE:WERKSTATT", "UTILITY", "interface", "typ", 1, "BRIMO"},
        {"REMOTE:WERKSTATT", "UTILITY", "interface", "version", 1, "624"},
        {"REMOTE", "UTILITY", "interface", "typ", 1, "REMOTE"},
        {"STD:OBD", "UTILITY", "status_ubatt", "STAT_UBATT", 1, "1"},
        {"STD:OBD", "UTILITY", "status_zuendung", "stat_zuendung", 1, "1"},
        {"STD:OBD", "utility", "status_zuendung", "ignitioncurrent", 0, "1"},
        {"ENET", "ZGW_01", "status_ip_configuration_lesen", "Stat_IP", 1, "127.0.0.1"},
        {"ENET", "ZGW_01", "status_vin_lesen", "STAT_VIN", 1, "WKV0K400000123456"},
        {"STD:OBD", "K40", "i_stufe_lesen", "i_stufe_ho_backup", 1, "K040-05-03-520"},
        {"STD:OBD", "k40", "i_stufe_schreiben", "JOB_STATUS", 1, "ERROR_I_STUFE", "E060-05-09-500;0;0"},
        {"STD:OBD", "K40", "physikalische_hw_nr_lesen_funktional", "SAETZE", 0, "3"},
        {"STD:OBD", "K40", "physikalische_hw_nr_lesen_funktional", "ECU_GROBNAME", 3, "DME"},
        {"STD:OBD", "CAS", "c_fg_lesen", "JOB_STATUS", 1, "OKAY"},
        {"STD:OBD", "CAS", "c_fa_lesen", "FAHRZEUGAUFTRAG", 1, "K40#0305&TU24#$205$248$5AC*A96PA"},
        {"STD:OBD", "Lm_k40_2", "c_fg_lesen", "JOB_STATUS", 1, "OKAY", "1"},
        {"STD:OBD", "Lm_k40_2", "c_fg_lesen", "JOB_STATUS", 1, "ERROR_ARGUMENT"},
        {"STD:OBD", "Lm_k40_2", "c_fa_lesen", "JOB_STATUS", 1, "OKAY"},
        {"STD:OBD", "FA", "fa_stream2struct", "SA_ANZ", 1, "3", "1;K40#0305&TU24#$205$248$5AC*A96PA"},
        {"STD:OBD", "FA", "fa_stream2struct", "SA_3", 1, "5AC", "1;K40#0305&TU24#$205$248$5AC*A96PA"},
        {"STD:OBD", "FA", "fa_stream2struct", "JOB_STATUS", 1, "ERROR_FA_STREAM", "1;K40#9999"},
        {"STD:OBD", "CAS", "status_fahrgestellnummer", "FGNUMMER", 1, "WKV0K400000123456"},
        {"STD:OBD", "CAS", "steuern_fahrgestellnummer", "JOB_STATUS", 1, "ERROR_ECU_REQUEST_OUT_OF_RANGE", "XYZ"},
        {"STD:OBD", "CAS", "status_cas_init_kennung", "cas_init", 1, "12.34.56"},
        {"VEXA", "VEXA_PC3", "initialisierung", "UBATTCURRENT", 0, "12400"},
        {"VEXA", "VEXA_PC3", "spannung_sg_ein", "linker_schlitten_aktiv", 1, "1"},
        {"VEXA", "VEXA_PC3", "spannung_sg_aus", "rechter_schlitten_aktiv", 1, "0"},
        {"VEXA", "VEXA_PC3", "aufnahme_ein", "JOB_STATUS", 1, "OKAY"},
        {"VEXA", "VEXA_PC3", "aufnahme_aus", "JOB_STATUS", 1, "OKAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.interfaceName) + " " + c.description + " " + c.job + " " + c.result);
        // Each case rewrites the INI, and run opens a new session that reads it.
        setRuntimeIni(c.interfaceName);
        EXPECT_EQ(run(c.description, c.job, c.result, c.set, c.argument), c.expected);
        EXPECT_EQ(lastError, "");
    }
}

// The radio interface is not attached: no job reaches a control unit, the
// identification no more than the reading of the vehicle's number.
TEST_F(SimulatedRuntimeTest, DemoInterfaceThatDoesNotAnswerFailsEveryJob)
{
    copyDemoFiles();
    const std::pair<const char*, const char*> jobs[] = {
        {"UTILITY", "interface"}, {"CAS", "status_fahrgestellnummer"}, {"ZGW_01", "status_vin_lesen"}, {"NONE", "x"}};
    // STD:FUNK fails even the unknown description NONE with IFH-0009, so the interface is checked
    // before the description is looked up; the next session on std:obd gets some other error text.
    for (const auto& [description, job] : jobs) {
        setRuntimeIni("STD:FUNK");
        EXPECT_EQ(run(description, job, "JOB_STATUS"), "") << job;
        EXPECT_EQ(lastError, "IFH-0009: NO RESPONSE FROM INTERFACE") << job;
        setRuntimeIni("std:obd");
        run(description, job, "JOB_STATUS");
        EXPECT_NE(lastError, "IFH-0009: NO RESPONSE FROM INTERFACE") << "other interfaces answer";
    }
}

TEST_F(SimulatedRuntimeTest, DemoVehicleWithALockedAccessUnit)
{
    copyDemoFiles();
    // The demo vehicle K40_GESPERRT, chosen by SimulationVehicle, answers with a locked CAS while
    // other units still respond.
    setRuntimeIni("VEXA", "SimulationVehicle=K40_GESPERRT\r\n");
    EXPECT_EQ(run("CAS", "status_fahrgestellnummer", "JOB_STATUS"), "ERROR_ECU_LOCKED");
    EXPECT_EQ(lastError, "ECU-0033: SECURITY ACCESS DENIED");
    EXPECT_EQ(run("CAS", "status_cas_init_kennung", "CAS_INIT"), "AA.AA.AA");
    EXPECT_EQ(run("CAS", "c_fg_lesen", "JOB_STATUS"), "ERROR_ECU_LOCKED");
    EXPECT_EQ(run("Lm_k40_2", "c_fg_lesen", "JOB_STATUS", 1, "1"), "OKAY");
    // The order read from Lm_k40_2 is passed on behind a leading 1; it decodes with OKAY but holds
    // no entries.
    const std::string order = run("Lm_k40_2", "c_fa_lesen", "FAHRZEUGAUFTRAG");
    EXPECT_EQ(run("FA", "fa_stream2struct", "SA_ANZ", 1, "1;" + order), "0");
    EXPECT_EQ(run("FA", "fa_stream2struct", "JOB_STATUS", 1, "1;" + order), "OKAY");
    EXPECT_EQ(run("UTILITY", "status_zuendung", "IGNITIONCURRENT", 0), "0");
    EXPECT_EQ(run("VEXA_PC3", "aufnahme_ein", "JOB_STATUS"), "ERROR_AUFNAHME_NICHT_GESCHLOSSEN");
    EXPECT_EQ(run("VEXA_PC3", "initialisierung", "UBATTCURRENT", 0), "12400");
}

TEST_F(SimulatedRuntimeTest, SectionsForTheInterfaceComeBeforePatternsAndGeneralOnes)
{
    // Sections are named job.set@interface. An interface matching exactly, without regard to case,
    // wins over a * pattern, which wins over the plain section. Of two equal sections the first in
    // the file wins, as STD:OBD shows.
    writeFile(sim / "Unit.SIM",
              "[probe.1]\r\nFROM=general\r\n"
              "[probe.1@REMOTE:*]\r\nFROM=pattern\r\n"
              "[probe.1@remote:lab]\r\nFROM=exact\r\n"
              "[probe.1@STD:OBD]\r\nFROM=obd first\r\n"
              "[PROBE.1@std:obd]\r\nFROM=obd second\r\n");
    const std::pair<const char*, const char*> cases[] = {
        {"REMOTE:LAB", "exact"}, {"REMOTE:HALL", "pattern"}, {"REMOTE", "general"},
        {"STD:OBD", "obd first"}, {"ENET", "general"},
    };
    for (const auto& [interfaceName, expected] : cases) {
        setRuntimeIni(interfaceName);
        // Description, job and result are given in other cases than in the file.
        EXPECT_EQ(run("unit", "Probe", "from"), expected) << interfaceName;
    }
}

TEST_F(SimulatedRuntimeTest, ArgumentsChooseSectionsBeforeInterfacesDo)
{
    // An argument section puts the argument in parentheses after the job name. An argument match
    // beats an interface match, so ABD on STD:OBD gets the A* pattern rather than general obd.
    writeFile(sim / "Unit.sim",
              "[probe.1]\r\nFROM=general\r\n"
              "[probe(A*).1]\r\nFROM=pattern\r\n"
              "[probe(ABC).1]\r\nFROM=exact\r\n"
              "[probe(ABC).1@STD:OBD]\r\nFROM=exact obd\r\n"
              "[probe().1]\r\nFROM=empty\r\n"
              "[probe.1@STD:OBD]\r\nFROM=general obd\r\n"
              "[probe(1;K.2@x).1]\r\nFROM=any characters\r\n"
              "[probe(Z)x.1]\r\nFROM=no section of the job\r\n");
    struct Case {
        const char* interfaceName;
        const char* argument;
        const char* expected;
    };
    // Arguments compare with case, so abc matches neither ABC nor A* and falls to general obd. An
    // empty argument matches (), and any character may appear inside the parentheses. probe(Z)x is
    // no section of probe, so Z falls back to general.
    const Case cases[] = {
        {"ENET", "ABC", "exact"},          {"STD:OBD", "ABC", "exact obd"},
        {"STD:OBD", "ABD", "pattern"},     {"STD:OBD", "abc", "general obd"},
        {"ENET", "", "empty"},             {"ENET", "B", "general"},
        {"ENET", "1;K.2@x", "any characters"}, {"ENET", "Z", "general"},
    };
    for (const Case& c : cases) {
        setRuntimeIni(c.interfaceName);
        EXPECT_EQ(run("unit", "probe", "from", 1, c.argument), c.expected) << c.interfaceName << " " << c.argument;
    }
}

TEST_F(SimulatedRuntimeTest, AnAcceptedWriteIsReadBackAndARefusedOneIsNot)
{
    // Store= names the state keys that an accepted write saves from its argument into STATE.INI
    // under [State]. {KEY|default} reads a state key with a fallback, and {KEY} alone gives an
    // empty text when the key is unset.
    writeFile(sim / "CAS.sim",
              "[status.1]\r\nJOB_STATUS=OKAY\r\nFGNUMMER={FGNUMMER|WKV00000000000001}\r\nNONE={NOTHING}\r\n"
              "[write(WKV*)]\r\nStore=FGNUMMER\r\n[write(WKV*).1]\r\nJOB_STATUS=OKAY\r\n"
              "[write.1]\r\nJOB_STATUS=ERROR_REFUSED\r\n"
              "[levels]\r\nStore=A;B;C\r\n[levels.1]\r\nJOB_STATUS=OKAY\r\n"
              "[read_levels.1]\r\nA={A}\r\nB={B}\r\nC={C|none}\r\n");
    EXPECT_EQ(run("CAS", "status", "FGNUMMER"), "WKV00000000000001") << "the default before any write";
    EXPECT_EQ(run("CAS", "status", "NONE"), "");

    // XYZ matches no write(WKV*) section, so the plain write section refuses it and nothing is
    // stored, not even an empty STATE.INI.
    EXPECT_EQ(run("CAS", "write", "JOB_STATUS", 1, "XYZ00000000000002"), "ERROR_REFUSED");
    EXPECT_EQ(run("CAS", "status", "FGNUMMER"), "WKV00000000000001");
    EXPECT_FALSE(fs::exists(sim / "STATE.INI"));

    EXPECT_EQ(run("CAS", "write", "JOB_STATUS", 1, "WKV00000000000003"), "OKAY");
    EXPECT_EQ(run("CAS", "status", "FGNUMMER"), "WKV00000000000003");
    EXPECT_EQ(kit::ini::read(sim / "STATE.INI", "State", "FGNUMMER"), "WKV00000000000003");

    // The argument's pieces in order; a missing piece is kept empty, blanks
    // as they are.
    run("CAS", "levels", "JOB_STATUS", 1, " a ;b");
    EXPECT_EQ(run("CAS", "read_levels", "A"), " a ");
    EXPECT_EQ(run("CAS", "read_levels", "B"), "b");
    // C was stored empty, and that stored empty value is read rather than the default none.
    EXPECT_EQ(run("CAS", "read_levels", "C"), "");
}

TEST_F(SimulatedRuntimeTest, TheRuntimeIniChoosesTheVehicleWithItsOwnFilesAndState)
{
    // SIM holds the general files; the Locked vehicle folder has its own CAS.sim and state.ini but
    // no UTILITY.sim.
    writeFile(sim / "CAS.sim", "[status.1]\r\nFROM=general\r\n");
    writeFile(sim / "UTILITY.sim", "[status_zuendung.0]\r\nIGNITIONCURRENT={ZUENDUNG|1}\r\n");
    writeFile(sim / "Locked" / "CAS.sim", "[status.1]\r\nFROM=locked\r\n");
    writeFile(sim / "Locked" / "state.ini", "[State]\r\nZUENDUNG=0\r\n");

    EXPECT_EQ(run("CAS", "status", "from"), "general");
    EXPECT_EQ(run("UTILITY", "status_zuendung", "ignitioncurrent", 0), "1");

    setRuntimeIni("STD:OBD", "SimulationVehicle=LOCKED\r\n");
    // SimulationVehicle=LOCKED finds the Locked folder despite the case. UTILITY.sim still comes
    // from SIM, yet its state value comes from the vehicle's state.ini.
    EXPECT_EQ(run("CAS", "status", "from"), "locked");
    EXPECT_EQ(run("UTILITY", "status_zuendung", "ignitioncurrent", 0), "0") << "the vehicle's state";

    // Switched on while a session is open: the next job sees it.
    std::uint32_t handle = 0;
    library.init(handle);
    library.job(handle, "UTILITY", "status_zuendung", "", "");
    std::string ignition;
    library.resultText(handle, ignition, "IGNITIONCURRENT", 0, "");
    EXPECT_EQ(ignition, "0");
    ASSERT_TRUE(kit::ini::write(sim / "Locked" / "state.ini", "State", "ZUENDUNG", "1"));
    library.job(handle, "UTILITY", "status_zuendung", "", "");
    library.resultText(handle, ignition, "IGNITIONCURRENT", 0, "");
    EXPECT_EQ(ignition, "1");
    library.end(handle);

    setRuntimeIni("STD:OBD", "SimulationVehicle=nowhere\r\n");
    // An unknown vehicle fails the job with an empty result and SYS-0014 naming it.
    EXPECT_EQ(run("CAS", "status", "from"), "");
    EXPECT_EQ(lastError, "SYS-0014: VEHICLE NOT FOUND: nowhere");
}

TEST_F(SimulatedRuntimeTest, ResultsErrorTextsAndMissingPieces)
{
    // Lines starting with ; are comments, [job] holds the job's ErrorText and [job.0] the set
    // count. Quotes keep a value's blanks, and the 1500-character value tests cutting.
    writeFile(sim / "UNIT.sim",
              "; comment\r\n"
              "[status]\r\nErrorText=\"ECU-0001: BUSY\"\r\n"
              "[status.0]\r\nSAETZE=2\r\n"
              "[status.1]\r\nJOB_STATUS=OKAY\r\nText=\"  kept blanks  \"\r\n"
              "[status.2]\r\nJOB_STATUS=ERROR\r\nLong=" + std::string(1500, 'x') + "\r\n"
              "[quiet.1]\r\nJOB_STATUS=OKAY\r\n");
    std::uint32_t handle = 0;
    ASSERT_EQ(library.init(handle), 0);
    // With no argument sections in the file, the argument ignored still reaches status.1 and
    // status.2.
    library.job(handle, "Unit", "STATUS", "ignored", "ignored");
    std::string value;
    const auto read = [&](const char* name, int set) {
        const std::int16_t code = library.resultText(handle, value, name, set, "");
        return std::make_pair(code, value);
    };
    EXPECT_EQ(read("saetze", 0), std::make_pair(std::int16_t(0), std::string("2")));
    EXPECT_EQ(read("job_status", 2), std::make_pair(std::int16_t(0), std::string("ERROR")));
    EXPECT_EQ(read("TEXT", 1).second, "  kept blanks  ");
    EXPECT_EQ(read("long", 2).second, std::string(1023, 'x')) << "cut to fit the caller's buffer";
    // A missing result or set returns 1 and clears value.
    EXPECT_EQ(read("missing", 1), std::make_pair(std::int16_t(1), std::string()));
    EXPECT_EQ(read("JOB_STATUS", 3), std::make_pair(std::int16_t(1), std::string()));
    EXPECT_EQ(library.errorText(handle), "ECU-0001: BUSY");

    library.job(handle, "unit", "quiet", "", "");
    // Each job sets the error text anew.
    EXPECT_EQ(library.errorText(handle), "") << "a job without an error text clears the last one";
    // An unknown job leaves no results and names the job in SYS-0008.
    library.job(handle, "unit", "nothing", "", "");
    EXPECT_EQ(read("JOB_STATUS", 1).second, "");
    EXPECT_EQ(library.errorText(handle), "SYS-0008: JOB NOT FOUND: nothing");
    library.job(handle, "NoSuchUnit", "status", "", "");
    EXPECT_EQ(library.errorText(handle), "SYS-0002: DESCRIPTION NOT FOUND: NoSuchUnit");
    // A description holding a path is not found, even though ../SIM/UNIT from BIN would lead to
    // the same file.
    library.job(handle, "../SIM/UNIT", "status", "", "");
    EXPECT_EQ(library.errorText(handle), "SYS-0002: DESCRIPTION NOT FOUND: ../SIM/UNIT");
    library.end(handle);
}

TEST_F(SimulatedRuntimeTest, ASessionKeepsItsInterfaceAndTheNextOneReadsTheIniAgain)
{
    copyDemoFiles();
    std::uint32_t first = 0;
    library.init(first);
    // The INI changes after init: the open session keeps the OBD interface it read, while the next
    // session reads ENET.
    setRuntimeIni("ENET");
    library.job(first, "UTILITY", "interface", "", "");
    std::string typ;
    library.resultText(first, typ, "typ", 1, "");
    EXPECT_EQ(typ, "OBD");
    library.end(first);

    std::uint32_t second = 0;
    library.init(second);
    // A new session gets a handle of its own.
    EXPECT_NE(second, first);
    library.job(second, "UTILITY", "interface", "", "");
    library.resultText(second, typ, "typ", 1, "");
    EXPECT_EQ(typ, "ENET");
    library.end(second);
}

TEST_F(SimulatedRuntimeTest, HandlesNotOpenAnswerEmptyResultsAndAnErrorText)
{
    copyDemoFiles();
    std::uint32_t handle = 0;
    library.init(handle);
    library.end(handle);
    // A closed handle, one never given and 0 all behave the same: the job is ignored, resultText
    // returns 1 and empties a value that held text, and the error text says the interface is not
    // open.
    for (std::uint32_t notOpen : {handle, handle + 100, 0u}) {
        library.job(notOpen, "UTILITY", "interface", "", "");
        std::string value = "stale";
        EXPECT_EQ(library.resultText(notOpen, value, "typ", 1, ""), 1);
        EXPECT_EQ(value, "");
        EXPECT_EQ(library.errorText(notOpen), "API-0010: JOB INTERFACE NOT OPEN");
    }
}

TEST_F(SimulatedRuntimeTest, ASessionWithoutInterfaceOrRuntimeIniFailsEveryJob)
{
    copyDemoFiles();
    // An empty Interface entry lets the session open but fails the job with IFH-0006.
    setRuntimeIni("");
    EXPECT_EQ(run("UTILITY", "interface", "JOB_STATUS"), "");
    EXPECT_EQ(lastError, "IFH-0006: NO INTERFACE CONFIGURED");

    fs::remove(bin / "corvane.ini");
    std::uint32_t handle = 0;
    // Without corvane.ini init returns 1, and a later job fails with SYS-0013 naming the file.
    EXPECT_EQ(library.init(handle), 1);
    library.end(handle);
    EXPECT_EQ(run("UTILITY", "interface", "JOB_STATUS"), "");
    EXPECT_EQ(lastError, "SYS-0013: CONFIGURATION NOT FOUND: corvane.ini");
}

TEST_F(SimulatedRuntimeTest, FindsItsFilesWhateverTheirCase)
{
    // Folder and file names on disk differ in case from the INI's SimulationPath and from the
    // names the runtime looks for, CORVANE.INI included.
    writeFile(root / "elsewhere" / "sim" / "utility.Sim", "[interface.1]\r\nTYP=moved\r\n");
    setRuntimeIni("STD:OBD", "SimulationPath=" + (root / "ELSEWHERE" / "SIM").string() + "\r\n");
    fs::rename(bin / "corvane.ini", bin / "CORVANE.INI");
    EXPECT_EQ(run("UTILITY", "interface", "typ"), "moved");
}

TEST_F(SimulatedRuntimeTest, SimulationPathInWindowsFormGoesThroughTheDriveMap)
{
    // machine.ini maps drive C to drive-c under the root, so C:\Corvane\Sim resolves to
    // drive-c/CORVANE/SIM despite the case.
    writeFile(root / "machine.ini", "[Drives]\r\nC=" + root.string() + "/drive-c\r\n");
    writeFile(root / "drive-c" / "CORVANE" / "SIM" / "UTILITY.sim", "[interface.1]\r\nTYP=mapped\r\n");
    setRuntimeIni("STD:OBD", "SimulationPath=C:\\Corvane\\Sim\r\n");
    EXPECT_EQ(run("UTILITY", "interface", "typ"), "mapped");
}

TEST_F(SimulatedRuntimeTest, MissingLibraryIsAFailureWithANumber)
{
    // Without the library file, init throws JobLibraryError with number 53 and the file's path,
    // and the next job call throws too. end is called outside any check.
    fs::remove(bin / "libKelvo32.so");
    std::uint32_t handle = 0;
    try {
        library.init(handle);
        FAIL() << "no failure";
    } catch (const kit::JobLibraryError& error) {
        EXPECT_EQ(error.number(), 53);
        EXPECT_THAT(error.what(), testing::HasSubstr((bin / "libKelvo32.so").string()));
    }
    EXPECT_THROW(library.job(handle, "UTILITY", "interface", "", ""), kit::JobLibraryError);
    library.end(handle);

    // A file that is no library gives number 48 instead.
    writeFile(bin / "libKelvo32.so", "not a library");
    try {
        library.init(handle);
        FAIL() << "no failure";
    } catch (const kit::JobLibraryError& error) {
        EXPECT_EQ(error.number(), 48);
    }
}

}

namespace {

std::string readText(const fs::path& file)
{
    // The whole file as raw bytes, or an empty text when it cannot be opened.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The traces go where the runtime INI's trace folder, in Windows form, is
// mapped; each session moves the last one's traces to the old files.
TEST_F(SimulatedRuntimeTest, TracesSwitchedOnAreWrittenPerJobAndRolledOverPerSession)
{
    copyDemoFiles();
    // T: maps to the root, so TracePath=T:\TRACE writes into root/TRACE; this machine.ini uses
    // bare LF line ends.
    writeFile(root / "machine.ini", "[Drives]\nT=" + root.string() + "\n");
    fs::create_directories(root / "TRACE");
    setRuntimeIni("STD:OBD", "APITrace=4\r\nIfhTrace=0\r\nTracePath=T:\\TRACE\r\n");
    // APITrace=4 writes one line each for init, job and end; IfhTrace=0 writes no ifh.trc.
    run("UTILITY", "interface", "typ");
    EXPECT_EQ(readText(root / "TRACE" / "api.trc"),
              "apiKvInit: interface STD:OBD\r\napiKvJob: UTILITY, interface\r\napiKvEnd\r\n");
    EXPECT_FALSE(fs::exists(root / "TRACE" / "ifh.trc")) << "its switch is off";

    setRuntimeIni("STD:OBD", "APITrace=1\r\nIfhTrace=2\r\nTracePath=T:\\TRACE\r\n");
    run("UTILITY", "missing_job", "typ");
    // The second session moves the first one's api.trc to apiold.trc. A failing job's line carries
    // its error text, and IfhTrace=2 writes open, send and close.
    EXPECT_EQ(readText(root / "TRACE" / "apiold.trc"),
              "apiKvInit: interface STD:OBD\r\napiKvJob: UTILITY, interface\r\napiKvEnd\r\n");
    EXPECT_EQ(readText(root / "TRACE" / "api.trc"),
              "apiKvInit: interface STD:OBD\r\napiKvJob: UTILITY, missing_job: SYS-0008: JOB NOT FOUND: missing_job\r\n"
              "apiKvEnd\r\n");
    EXPECT_EQ(readText(root / "TRACE" / "ifh.trc"), "ifhOpen: STD:OBD\r\nifhSend: STD:OBD, missing_job\r\nifhClose\r\n");

    // Without a trace folder nothing is written anywhere.
    fs::remove_all(root / "TRACE");
    // Both trace switches are on but no TracePath is given, so neither root/TRACE nor a trace in
    // BIN appears.
    setRuntimeIni("STD:OBD", "APITrace=1\r\nIfhTrace=1\r\n");
    run("UTILITY", "interface", "typ");
    EXPECT_FALSE(fs::exists(root / "TRACE"));
    EXPECT_FALSE(fs::exists(bin / "api.trc"));
}

}
