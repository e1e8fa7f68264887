/*
 * Runs whole ARCLIST sessions on a virtual PC and checks what reaches the printer ports and what
 * is left on screen. A test writes its table, and where needed a PRINTERS.FLG or ZORTA.EXE, before
 * the run, because the program surveys its printers from them while it starts. KeyScreens keeps
 * the screen as it stood when a key arrived, counted from 1, so with "1{Enter}p " key 4 finds the
 * panel that P raised. A probed port that works has received a space and a backspace before any
 * printout; with a flag file there is no probe and the output starts with the table. The last
 * tests call the flag file reader and the survey directly, without a session.
 */
#include "arclist/printing.h"

#include <gtest/gtest.h>

#include "arclist/printer_fault.h"
#include "arclist/printer_survey.h"
#include "arclist/tests/arclist_fixture.h"
#include "console/host_settings.h"
#include "platform/virtual/key_screens.h"
#include "platform/virtual/screen_dump.h"
#include "platform/virtual/screen_reader.h"

namespace arclist {
namespace {

using platform::Port;
using platform::PortFault;
using platform::PrinterCondition;
using testing::ArclistFixture;
using testing::HIGHLIGHT;
using testing::NORMAL;
using testing::rangeTable;

// The settings block lies at offset 31 between filler bytes, so the program has to find it inside
// the file and cannot read it from the start.
std::string zortaExe(const std::string& defaultPort) {
  console::HostSettings settings;
  settings.colours = console::DEFAULT_COLOURS;
  settings.defaultPort = defaultPort;
  return std::string(31, 'M') + console::encodeHostSettings(settings) + std::string(64, 'Z');
}

// The printout the table's text makes: every line with CR LF.
std::string printout(const std::string& table) {
  // The text must end in CR LF: each turn steps past the pair it found, and an unfinished last
  // line has no pair to step past. For text that does end so, the result equals the input, which
  // is what makes the comparisons byte for byte.
  std::string out;
  size_t start = 0;
  while (start < table.size()) {
    const size_t end = table.find("\r\n", start);
    out += table.substr(start, end - start) + "\r\n";
    start = end + 2;
  }
  return out;
}

// One form feed opens the second line and the other stands alone after the table, so the printout
// shows whether such bytes pass unchanged. Two lines and the 13 header lines of rangeTable come
// first, which makes the first data line number 16 of the file.
const std::string FORM_FED =
    "ZORTA = Range Table\r\n\x0C"
    "Page 2 = next\r\n" +
    rangeTable(30) + "\x0C\r\nEnd of table\r\n";

// Unavailable and Unknown share one wording. The port name goes into the text as given, with its
// colon.
TEST(FaultMessages, OneForEachCondition) {
  EXPECT_EQ(faultMessage(PrinterCondition::DeviceFault, "LPT1:"), "Printer at LPT1: is off or off-line.");
  EXPECT_EQ(faultMessage(PrinterCondition::OutOfPaper, "LPT2:"), "Printer at LPT2: is out of paper.");
  EXPECT_EQ(faultMessage(PrinterCondition::Timeout, "LPT3:"), "Printer cable at LPT3: is disconnected.");
  EXPECT_EQ(faultMessage(PrinterCondition::Unavailable, "LPT3:"), "Printer at LPT3: has an unknown problem.");
  EXPECT_EQ(faultMessage(PrinterCondition::Unknown, "LPT1:"), "Printer at LPT1: has an unknown problem.");
}

// Printing starts from a paged view, so the test also shows that the printout begins at the top of
// the file and not at the page on screen, and that the viewer returns to the same page and text
// window.
TEST(Printing, TheTableGoesOutByteForByteAndTheViewerComesBack) {
  ArclistFixture f;
  f.write("T.R01", FORM_FED);
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}{PgDn}p");
  // Key 4 is the P itself, so this is the screen just before printing began.
  const platform::Screen& before = screens.atKey(4);
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, " \b" + printout(FORM_FED));
  EXPECT_TRUE(f.vm().devices().port(Port::LPT1).output.ends_with("End of table\r\n"));
  EXPECT_EQ(platform::screenText(f.screen()), platform::screenText(before));
  EXPECT_EQ(platform::screenAttributes(f.screen()), platform::screenAttributes(before));
  EXPECT_EQ(f.screen().windowTop(), 14);
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).closes, 3) << "the probe's, the test character's and the printout's";
}

TEST(Printing, OutOfPaperMidTableResumesAtTheFailedLine) {
  ArclistFixture f;
  f.write("T.R01", FORM_FED);
  f.write("PRINTERS.FLG", "-1,LPT1:\r\n");
  // The fields after the condition are a byte count and a line number at which the fault strikes,
  // and whether it passes so that a retry succeeds.
  f.vm().devices().setFault(Port::LPT1, PortFault{PrinterCondition::OutOfPaper, std::nullopt, 17, true});
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}p{Wait 2} {Down}");
  const platform::Screen& panel = screens.atKey(4);
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, printout(FORM_FED)) << "nothing lost or doubled";
  // The panel is 45 columns wide, from column 18 to 62, in rows 9 to 13; the messages are centred
  // in it.
  EXPECT_EQ(textAt(panel, 9, 18, 45), "\xD5\xCD\xCD\xB5 Printer fault... \xC6" + std::string(21, '\xCD') + "\xBB");
  EXPECT_EQ(textAt(panel, 10, 24, 33), "Printer at LPT1: is out of paper.");
  EXPECT_EQ(textAt(panel, 11, 25, 30), "Please correct the fault, then");
  EXPECT_EQ(textAt(panel, 12, 27, 26), "press any key to continue.");
  EXPECT_EQ(panel.cell(10, 30).attribute, platform::makeAttribute(14, 4));
  EXPECT_EQ(panel.cell(14, 17).attribute, platform::makeAttribute(8, 0)) << "shadow";
  EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(2)) << "back in the viewer";
}

TEST(Printing, APrinterOffLineAtTheStartIsOpenedAgainAfterTheKey) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(12));
  f.write("PRINTERS.FLG", "-1,LPT1:\r\n");
  auto& devices = f.vm().devices();
  platform::KeyScreens screens(f.vm());
  // Switched off just as P is pressed (after the machine's own key handling): the open
  // itself fails.
  screens.onKey([&](size_t key, const platform::Screen&) {
    // Key 3 is P. Setting the fault earlier would not test the same thing, as the fault is meant
    // to meet the open that P causes.
    if (key == 3) {
      devices.setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, std::nullopt, std::nullopt, true});
    }
  });
  f.run("1{Enter}p ");
  const platform::Screen& panel = screens.atKey(4);
  EXPECT_EQ(textAt(panel, 10, 22, 36), "Printer at LPT1: is off or off-line.");
  EXPECT_EQ(devices.port(Port::LPT1).output, printout(rangeTable(12)));
  // The failed open is not counted, so 1 stands for the open after the key.
  EXPECT_EQ(devices.port(Port::LPT1).opens, 1);
}

// A port name of the flag file's is cut to the five characters the program kept, so the
// panels that name it stay whole.
TEST(Printing, AnOverlongPortNameStaysInsideTheFaultPanel) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(12));
  f.write("PRINTERS.FLG", "-1," + std::string(300, 'Q') + "\r\n");
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}p{Esc}");
  const platform::Screen& panel = screens.atKey(4);
  EXPECT_EQ(textAt(panel, 9, 18, 45), "\xD5\xCD\xCD\xB5 Printer fault... \xC6" + std::string(21, '\xCD') + "\xBB");
  // The longest message takes 40 columns with a five-character name, out of the 43 between the
  // borders. A sixth to eighth character would use up the margin, and the full 300 would run over
  // the border and into the rows below.
  EXPECT_EQ(textAt(panel, 10, 18, 45), "\xB3 Printer at QQQQQ has an unknown problem.  \xBA");
  EXPECT_EQ(textAt(panel, 11, 18, 45), "\xB3      Please correct the fault, then       \xBA");
  EXPECT_EQ(textAt(panel, 12, 18, 45), "\xB3        press any key to continue.         \xBA");
  EXPECT_EQ(textAt(panel, 13, 18, 45),
            "\xC0" + std::string(9, '\xC4') + " [ESC] abandons printing " + std::string(9, '\xC4') + "\xBD");
  // Row 14 is the first one under the panel, where an uncut name would have wrapped to.
  EXPECT_EQ(panel.rowText(14).find('Q'), std::string::npos);
  EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(1)) << "back in the viewer";
}

// The fault never passes: the space and the x each retry and fail, and Esc gives up. The Down that
// follows has to reach the viewer again.
TEST(Printing, AFaultNoKeyCuresIsAbandonedWithEsc) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(20));
  f.write("PRINTERS.FLG", "-1,LPT1:\r\n");
  f.vm().devices().setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, std::nullopt, 5, false});
  f.run("1{Enter}p x{Esc}{Down}");
  const std::string whole = printout(rangeTable(20));
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, whole.substr(0, whole.find("Header 5")));
  EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(2));
  EXPECT_EQ(f.screen().windowTop(), 14);
  EXPECT_EQ(trimmedRow(f.screen(), 11).find("Printing"), std::string::npos) << "the panel is gone";
}

// A printer that takes the printout as one job (a print command) prints none of it until
// the close succeeds: the retried close fails again, and the panel tells that giving up
// now leaves nothing printed.
TEST(Printing, AJobThePrinterHoldsIsAbandonedWithNothingPrinted) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(12));
  f.write("PRINTERS.FLG", "-1,LPT1:\r\n");
  auto& devices = f.vm().devices();
  devices.port(Port::LPT1).spooled = true;
  const size_t whole = printout(rangeTable(12)).size();
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, whole, std::nullopt, false});
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}p {Esc}");
  // Key 4 is the space that retries, and key 5 the Esc, so this is the panel raised by the second
  // failure. Its bottom line differs from the usual "abandons printing", since no part of the job
  // has come out.
  const platform::Screen& again = screens.atKey(5);
  EXPECT_EQ(textAt(again, 10, 22, 36), "Printer at LPT1: is off or off-line.") << "the retried close failed again";
  EXPECT_EQ(textAt(again, 13, 22, 37), " [ESC] abandons, nothing was printed ");
  EXPECT_EQ(again.cell(13, 22).attribute, platform::makeAttribute(14, 4));
  // A close that fails is not counted, and neither the first try nor the retry succeeded.
  EXPECT_EQ(devices.port(Port::LPT1).closes, 0);
  EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(1)) << "back in the viewer";
}

// LPT1 is present but fails its test character, LPT2 is absent and LPT3 is ready. The dialog lists
// the two present ports, yet 1 and 2 are both refused with a tone, and 3 prints. The choice is
// kept for the second P.
TEST(Printing, ThePortDialogOffersThePresentPorts) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(5));
  auto& devices = f.vm().devices();
  devices.setPresent(Port::LPT3, true);
  devices.setFault(Port::LPT1, PortFault{PrinterCondition::DeviceFault, std::nullopt, std::nullopt, false});
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}p12{Wait 1}3p");
  const platform::Screen& dialog = screens.atKey(4);
  EXPECT_EQ(textAt(dialog, 9, 18, 18), "\xD5\xCD\xCD\xB5 Print to... \xC6");
  EXPECT_EQ(textAt(dialog, 11, 33, 11), "LPT<1> <3> ");
  EXPECT_EQ(dialog.cell(11, 33).attribute, NORMAL);
  // Column 36 starts the "<1>" of the port that is not ready, shown dimmed; column 40 starts the
  // "<3>" that can be chosen.
  EXPECT_EQ(dialog.cell(11, 36).attribute, platform::makeAttribute(7, 1));
  EXPECT_EQ(dialog.cell(11, 40).attribute, HIGHLIGHT);
  EXPECT_EQ(f.vm().speaker().countTones(205), 2);
  const std::string once = printout(rangeTable(5));
  EXPECT_EQ(devices.port(Port::LPT3).output, " \b" + once + once) << "the second print needs no dialog";
  EXPECT_EQ(devices.port(Port::LPT1).output, "");
}

// Both ports hold just the survey's test characters afterwards, and the screen equals the one
// before P in text and in attributes.
TEST(Printing, EscInThePortDialogPrintsNothing) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(15));
  f.vm().devices().setPresent(Port::LPT2, true);
  platform::KeyScreens screens(f.vm());
  f.run("1{Enter}p{Esc}");
  const platform::Screen& before = screens.atKey(3);
  EXPECT_EQ(platform::screenText(f.screen()), platform::screenText(before));
  EXPECT_EQ(platform::screenAttributes(f.screen()), platform::screenAttributes(before));
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, " \b");
  EXPECT_EQ(f.vm().devices().port(Port::LPT2).output, " \b");
  EXPECT_EQ(f.screen().windowTop(), 14);
}

// Three ports are ready, which would call for the dialog, but the settings name LPT2 and that
// decides.
TEST(Printing, ThePortFromTheHostSettingsNeedsNoDialog) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(5));
  f.write("ZORTA.EXE", zortaExe("LPT2:"));
  f.vm().devices().setPresent(Port::LPT2, true);
  f.vm().devices().setPresent(Port::LPT3, true);
  f.run("1{Enter}p");
  EXPECT_EQ(f.vm().devices().port(Port::LPT2).output, " \b" + printout(rangeTable(5)));
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, " \b");
}

// A settings block stores an empty text as blanks; one never filled in holds zero bytes.
TEST(Printing, ABlankDefaultPortIsNoPortSet) {
  for (const std::string& port : {std::string(5, ' '), std::string(5, '\0')}) {
    ArclistFixture lptOnly;
    lptOnly.write("T.R01", rangeTable(5));
    lptOnly.write("ZORTA.EXE", zortaExe(port));
    lptOnly.run("1{Enter}p");
    EXPECT_EQ(lptOnly.vm().devices().port(Port::LPT1).output, " \b" + printout(rangeTable(5)))
        << "the only port there is";

    ArclistFixture two;
    two.write("T.R01", rangeTable(5));
    two.write("ZORTA.EXE", zortaExe(port));
    two.vm().devices().setPresent(Port::LPT2, true);
    platform::KeyScreens screens(two.vm());
    two.run("1{Enter}p2");
    const platform::Screen& dialog = screens.atKey(4);
    EXPECT_EQ(textAt(dialog, 11, 33, 11), "LPT<1> <2> ");
    EXPECT_EQ(two.vm().devices().port(Port::LPT2).output, " \b" + printout(rangeTable(5)));
  }
}

// LPT3: is a proper name for a port this machine lacks, while FILE1 names no printer port. Both
// get through to the print attempt and fail there with the same message, and Esc leads back to the
// viewer.
TEST(Printing, APortNameThatNamesNoPortIsAnUnknownProblem) {
  for (const std::string port : {"LPT3:", "FILE1"}) {
    ArclistFixture f;
    f.write("T.R01", rangeTable(5));
    f.write("ZORTA.EXE", zortaExe(port));
    platform::KeyScreens screens(f.vm());
    f.run("1{Enter}p{Esc}");
    const platform::Screen& panel = screens.atKey(4);
    EXPECT_NE(panel.rowText(10).find("Printer at " + port + " has an unknown problem."), std::string::npos)
        << panel.rowText(10);
    EXPECT_NE(panel.rowText(13).find("[ESC] abandons printing"), std::string::npos);
    EXPECT_EQ(trimmedRow(f.screen(), 14), testing::dataLine(1));
  }
}

// The P hint stays in the status bar but is dimmed through "<P>rint", and the normal colours
// resume at column 36. The key then gives one tone and opens no panel.
TEST(Printing, WithoutAReadyPrinterPrintIsRefused) {
  ArclistFixture f;
  f.write("T.R01", rangeTable(5));
  f.vm().devices().setPresent(Port::LPT1, false);
  f.run("1{Enter}p");
  EXPECT_EQ(textAt(f.screen(), 25, 29, 21), "<P>rint  [ESC] exits ");
  EXPECT_EQ(f.screen().cell(25, 29).attribute, platform::makeAttribute(7, 1));
  EXPECT_EQ(f.screen().cell(25, 36).attribute, NORMAL);
  EXPECT_EQ(f.vm().speaker().countTones(205), 1);
}

// With 2000 data lines the printout has to come through in full and in order, whatever part of the
// table is held at a time.
TEST(Printing, ATableLongerThanTheStoreIsPrintedWhole) {
  ArclistFixture f;
  const std::string table = rangeTable(2000);
  f.write("T.R01", table);
  f.run("1{Enter}p");
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).output, " \b" + printout(table));
}

// A record is a flag and a port name, and line ends separate fields as commas do. So "-1" and
// "LPT1:" on two lines make one record, and one line can hold two. Blank lines add no field,
// blanks around a field and at the end of a quoted name are dropped, and a lone "0" at the end is
// an unfinished record that changes nothing.
TEST(PrinterFlagFile, RecordsAndTheLastOneWins) {
  struct Case {
    std::vector<std::string> lines;
    console::Flag enabled;
    std::string port;
  };
  const Case cases[] = {
      {{"0,LPT1:", "-1,LPT2:"}, -1, "LPT2:"},
      {{"-1,\"LPT3:\""}, -1, "LPT3:"},
      {{"-1", "LPT1:"}, -1, "LPT1:"},
      {{"0,LPT1:,-1,LPT3:"}, -1, "LPT3:"},
      {{"", "  0 , LPT2: ", ""}, 0, "LPT2:"},
      {{"-1,LPT2:", "0"}, -1, "LPT2:"},
      {{"-1," + std::string(300, 'Q')}, -1, "QQQQQ"},
      {{"-1,\"LPT1:  \""}, -1, "LPT1:"},
      {{}, 7, "kept"},
  };
  for (const auto& c : cases) {
    // The starting values 7 and "kept" come from no record, so the last case shows that an empty
    // file leaves the state as it was.
    PrinterState printers;
    printers.printingEnabled = 7;
    printers.printPortName = "kept";
    applyPrinterFlagLines(c.lines, printers);
    EXPECT_EQ(printers.printingEnabled, c.enabled) << ::testing::PrintToString(c.lines);
    EXPECT_EQ(printers.printPortName, c.port) << ::testing::PrintToString(c.lines);
  }
}

// The second record overrides the first. The presence and readiness flags stay at zero and LPT1 is
// not opened, because the file is taken at its word.
TEST(PrinterSurvey, TheFlagFileReplacesTheProbe) {
  ArclistFixture f;
  f.write("PRINTERS.FLG", "0,LPT1:\r\n-1,LPT2:\r\n");
  ArclistRun run(f.vm().machine());
  surveyPrinters(run);
  EXPECT_EQ(run.printers.printingEnabled, console::TRUE_FLAG);
  EXPECT_EQ(run.printers.printPortName, "LPT2:");
  EXPECT_EQ(run.printers.portPresent, (console::PortFlags{}));
  EXPECT_EQ(run.printers.portReady, (console::PortFlags{}));
  EXPECT_EQ(f.vm().devices().port(Port::LPT1).opens, 0);
}

// The flags are indexed by port number, with element 0 unused and -1 for true. LPT2 is present but
// fails after one byte, so it is not ready; LPT1 alone is enough to enable printing.
TEST(PrinterSurvey, ProbesAndSendsTheTestCharacters) {
  ArclistFixture f;
  auto& devices = f.vm().devices();
  devices.setPresent(Port::LPT2, true);
  devices.setFault(Port::LPT2, PortFault{PrinterCondition::OutOfPaper, 1, std::nullopt, true});
  f.vm().bios().setPrinterTimeout(1, 20);
  ArclistRun run(f.vm().machine());
  surveyPrinters(run);
  EXPECT_EQ(run.printers.portPresent, (console::PortFlags{0, -1, -1, 0}));
  EXPECT_EQ(run.printers.portReady, (console::PortFlags{0, -1, 0, 0}));
  EXPECT_EQ(run.printers.printingEnabled, console::TRUE_FLAG);
  EXPECT_EQ(devices.port(Port::LPT1).output, " \b");
  EXPECT_EQ(devices.port(Port::LPT2).output, " ") << "no backspace after a failed space";
  // The survey must leave the BIOS printer timeout as it found it.
  EXPECT_EQ(f.vm().bios().printerTimeout(1), 20);
}

}  // namespace
}  // namespace arclist
