// The product's script image against this product's installation as it was designed:
// every step at its pc with every operand and text, the layout of the parts, the message
// table entry by entry. Written from the design's tables, not from the script's source.
#include "install/product/product_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "install/image/opcode_table.h"
#include "install/image/script_reader.h"

namespace install {
namespace {

using O = Opcode;

// An operand the design leaves open (the frame colour of an unframed window).
constexpr int ANY = -1;
// A text whose wording is the implementer's choice; checked by its own test below.
const std::string CHOSEN = "(chosen)";

// One step as the design lists it, compared with what the reader returns at the same pc. The
// counts matter as much as the values: OperandsAndTextsFollowThoseOfTheStepBeforeAndTheRestIsSpare
// adds up the sizes of both vectors to find where the next step's operands and texts must start,
// so a value the design leaves open still needs its place here, as ANY or CHOSEN.
struct ExpectedStep {
  int pc;
  Opcode opcode;
  std::vector<int> operands;  // pool bytes in the order read; a target as its two bytes
  std::vector<std::string> texts;
};

// A jump target is held as two bytes in base 250, not 256, so the low byte stays below 250. Target
// 324 becomes 1 and 74, since 1 * 250 + 74 = 324; target 640 becomes 2 and 140.
constexpr int hi(int pc) { return pc / 250; }
constexpr int lo(int pc) { return pc % 250; }

// The count must not be negative: the cast to size_t would turn it into an enormous length.
std::string rep(int count, char c) { return std::string(static_cast<size_t>(count), c); }

// Four operands and one text for each TEXT_AT, so every call moves the running operand start on by
// four and the running text start on by one.
ExpectedStep text(int pc, int column, int row, int fg, int bg, std::string text) {
  return {pc, O::TEXT_AT, {column, row, fg, bg}, {std::move(text)}};
}

// Every window of the script: blank corners and line, half-block sides, no titles.
ExpectedStep window(int pc, int column, int row, int width, int height, int fill, bool framed) {
  // Fifteen operands in the order the reader hands them out, and two texts that are empty but
  // still take two places in the string table. Without a frame the colour is ANY, which is read
  // but not compared, while the flag after it must still be 0.
  return {pc,
          O::OPEN_WINDOW,
          {column, row, width, height, fill, framed ? 7 : ANY, framed ? 1 : 0, 0, 32, 32, 32, 32, 32, 0xDD, 0xDE},
          {"", ""}};
}

// The message panel shared by the screens from the printer question to the documentation copy.
// Only the height differs, so a change of place, width or colour here is expected of all of them
// at once.
ExpectedStep panel(int pc, int height) { return window(pc, 12, 6, 55, height, 7, true); }
// The defaults suit opcodes that take nothing, such as CLEAR_SCREEN. Such a step adds nothing to
// the running starts, so the step after it must begin at the same operand and text.
ExpectedStep step(int pc, Opcode opcode, std::vector<int> operands = {}, std::vector<std::string> texts = {}) {
  return {pc, opcode, std::move(operands), std::move(texts)};
}

// Expected twice, at pc 204 and again at pc 312, after the printer utility has run; sharing the
// constant makes the test demand the same bar both times.
const std::string TOP_BAR_TEXT = "            ZORTA Small Arms Exterior Ballistics v3.30 Installation            ";
// Both rules come to 54 characters, 5 + 44 + 5 and 8 + 38 + 8, one less than the panel's width of
// 55. The blanks are part of the stored text and are compared too.
const std::string RULE_44 = rep(5, ' ') + rep(44, '\xC4') + rep(5, ' ');
const std::string RULE_38 = rep(8, ' ') + rep(38, '\xC4') + rep(8, ' ');
const std::string CONTINUE = "                    ... press <enter> to continue      ";
const std::string PATIENT = "                         ...please be patient          ";

// Steps must be added in rising pc order, because the running operand and text starts are summed
// in the order of this list. Where rows repeat, the pc is worked out from the row, four to a step.
std::vector<ExpectedStep> titleScreen() {
  std::vector<ExpectedStep> steps = {step(0, O::CLEAR_SCREEN), step(4, O::SET_BACKDROP, {0, 1}, {rep(80, '\xB0')})};
  // Row 2 gives pc 8 and row 12 gives pc 48, so the bottom edge follows directly at 52.
  for (int row = 2; row <= 12; ++row) steps.push_back(text(8 + (row - 2) * 4, 5, row, 0, 1, "\xB2"));
  steps.push_back(text(52, 5, 13, 0, 1, rep(70, '\xB2')));
  steps.push_back(window(56, 6, 1, 72, 12, 1, false));
  steps.push_back(text(60, 6, 1, 7, 1, "\xD5" + rep(69, '\xCD') + "\xBB"));
  // Row 1 was the top edge at pc 60, so the sides count from there: row 2 gives 64, row 11 gives
  // 100, and the lower edge follows at 104.
  for (int row = 2; row <= 11; ++row) {
    steps.push_back(text(60 + (row - 1) * 4, 6, row, 7, 1, "\xB3" + rep(69, ' ') + "\xBA"));
  }
  steps.push_back(text(104, 6, 12, 7, 1, "\xC0" + rep(69, '\xC4') + "\xBD"));
  steps.push_back(window(108, 10, 2, 60, 10, 1, false));
  // The banner rows at pcs 112 to 136. Only their place and colours are fixed here;
  // TheBannerSpellsZortaInSevenRowsOfSixtyDoubleLineCharacters checks the drawing.
  for (int row = 2; row <= 8; ++row) steps.push_back(text(112 + (row - 2) * 4, 10, row, 10, 1, CHOSEN));
  // The pcs are not continuous here: 156 and 172 to 192 are left out on purpose, and
  // SlotsNotListedHoldTheFiller demands that those slots hold filler. Adding a step at one of them
  // means listing it here in its place.
  const std::vector<ExpectedStep> rest = {
      text(140, 47, 8, 7, 1, "INSTALL"),
      window(144, 15, 9, 50, 3, 7, false),
      text(148, 15, 9, 15, 7, " [ Exterior Ballistics for PC's and Compatibles ] "),
      text(152, 15, 10, 15, 7, CHOSEN),
      text(160, 28, 14, 15, 1, rep(23, '\xC4')),
      text(164, 28, 15, 15, 1, "I N S T A L L A T I O N"),
      text(168, 28, 16, 15, 1, rep(23, '\xC4')),
      step(196, O::WAIT_KEY, {13, 0, 0, 0}),
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

// The two answers part at pc 256: N goes to 324, the screen that says the printer is not
// configured, while Y falls through to run LPTPICK. The CALL at 320 then targets 368, the
// destination screen, so that the utility's path passes over screen 4; the N path reaches 368 by
// running on from 364.
std::vector<ExpectedStep> printerScreens() {
  return {
      // Screen 2: printer question
      step(200, O::REPAINT_BACKDROP),
      step(204, O::TOP_BAR, {15, 1}, {TOP_BAR_TEXT}),
      step(208, O::BOTTOM_BAR, {15, 7}, {CHOSEN}),
      panel(212, 11),
      text(216, 12, 6, 15, 7, RULE_44),
      text(220, 12, 7, 15, 7, "     *** Configuring ZORTA to Print Graphics  ***     "),
      text(224, 12, 8, 15, 7, RULE_44),
      text(228, 12, 10, 0, 7, "       ZORTA must be configured to work with your     "),
      text(232, 12, 11, 0, 7, "      printer in order to print graphics. You may     "),
      text(236, 12, 12, 0, 7, "      configure ZORTA now (recommended), or do so     "),
      text(240, 12, 13, 0, 7, "      later.                                          "),
      text(244, 12, 16, 15, 7, "           Configure ZORTA now? [ ]es or No           "),
      text(248, 45, 16, 10, 7, "Y"),
      step(252, O::WAIT_KEY, {'Y', 'N', 0, 0}),
      step(256, O::JUMP_IF_KEY, {'N', hi(324), lo(324)}),
      // Screen 3: running the printer utility
      step(260, O::REPAINT_BACKDROP),
      panel(264, 11),
      text(268, 12, 7, 0, 7, "       INSTALL will run the printer configuration     "),
      text(272, 12, 8, 0, 7, "     utility LPTPICK.EXE.                            "),
      text(276, 12, 9, 0, 7, "       Select an appropriate printer make & model     "),
      text(280, 12, 10, 0, 7, "     using the utility.  LPTPICK may be run from     "),
      text(284, 12, 11, 0, 7, "     the command line or within ZORTA's DOS shell     "),
      text(288, 12, 12, 0, 7, "     if a change to the selected printer becomes      "),
      text(292, 12, 13, 0, 7, "     necessary at a later time.                       "),
      text(296, 12, 16, 15, 7, CONTINUE),
      step(300, O::WAIT_KEY, {13, 0, 0, 0}),
      text(304, 12, 16, 15, 7, "            Loading printer configuration utility      "),
      step(308, O::RUN_PROGRAM, {}, {"$CURRENTPATH\\LPTPICK.EXE"}),
      step(312, O::TOP_BAR, {15, 1}, {TOP_BAR_TEXT}),
      step(316, O::BOTTOM_BAR, {15, 7}, {CHOSEN}),
      step(320, O::CALL, {hi(368), lo(368)}),
      // Screen 4: printer not configured
      step(324, O::REPAINT_BACKDROP),
      panel(328, 11),
      text(332, 12, 7, 0, 7, "       ZORTA will not be able to print trajectory     "),
      text(336, 12, 8, 0, 7, "     graphics with this installation.                 "),
      text(340, 12, 9, 0, 7, "       You may configure ZORTA to recognize your      "),
      text(344, 12, 10, 0, 7, "     printer by running LPTPICK from the command     "),
      text(348, 12, 11, 0, 7, "     line after all the ZORTA files are installed     "),
      text(352, 12, 12, 0, 7, "     on/in the desired disk/directory, or you may     "),
      text(356, 12, 13, 0, 7, "     run LPTPICK within ZORTA's DOS shell.           "),
      text(360, 12, 16, 15, 7, CONTINUE),
      step(364, O::WAIT_KEY, {13, 0, 0, 0}),
  };
}

// Lays out one copy block from its first pc: three set-up steps, one COPY_FILES for each file,
// then COPY_END. A block therefore takes 4 * (files + 4) pcs. Ten files from 452 put the files at
// 464 to 500 and the end at 504, so the next screen starts at 508; a file added or removed moves
// every later pc and jump target.
std::vector<ExpectedStep> copyBlock(int pc, const std::vector<std::string>& files) {
  std::vector<ExpectedStep> steps = {
      step(pc, O::COPY_BEGIN),
      step(pc + 4, O::DEST_DIR, {}, {"$INPUTRESULT"}),
      step(pc + 8, O::SHOW_NAME_AT, {34, 12, 15, 1}),
  };
  // The new pc is taken from the last step already in the list, so the files follow one another
  // without a counter; COPY_END finds its pc the same way, even when there are no files.
  for (const auto& file : files) steps.push_back(step(steps.back().pc + 4, O::COPY_FILES, {}, {file}));
  steps.push_back(step(steps.back().pc + 4, O::COPY_END));
  return steps;
}

// Texts and paths are expected with $INPUTRESULT and $CURRENTDRIVE still in them, because the test
// compares the stored form, before any value is put in. ESC at the input field jumps from 416 to
// 640, past every copy step. The 14 blanks written at column 33 before each copy block leave one
// column free on either side of a 12-character name such as ZTREADME.BAT shown at column 34.
std::vector<ExpectedStep> destinationAndCopyScreens() {
  std::vector<ExpectedStep> steps = {
      // Screen 5: destination
      step(368, O::REPAINT_BACKDROP),
      panel(372, 12),
      text(376, 12, 6, 15, 7, RULE_44),
      text(380, 12, 7, 15, 7, "     *** Selecting Destination Disk/Directory ***     "),
      text(384, 12, 8, 15, 7, RULE_44),
      text(388, 12, 10, 0, 7, "      What is the destination drive and directory      "),
      text(392, 12, 11, 0, 7, "      for the ZORTA program files? (INSTALL will       "),
      text(396, 12, 12, 0, 7, "      create the directory if it doesn't exist.)       "),
      text(400, 12, 14, 0, 7, "     Press <enter> to use C:\\ZORTA330 or edit the     "),
      text(404, 12, 15, 0, 7, "      [drive:]/[directory] entry, then...              "),
      text(408, 12, 17, 15, 7, "      Press <enter> to continue      <ESC> exits      "),
      step(412, O::INPUT_FIELD, {30, 13, 20, 15, 1}, {"C:\\ZORTA330"}),
      step(416, O::JUMP_IF_KEY, {27, hi(640), lo(640)}),
      // Screen 6: program files
      step(420, O::REPAINT_BACKDROP),
      panel(424, 9),
      text(428, 12, 6, 15, 7, RULE_38),
      text(432, 12, 7, 15, 7, "        *** Installing ZORTA Program Files ***        "),
      text(436, 12, 8, 15, 7, RULE_38),
      text(440, 12, 14, 15, 7, PATIENT),
      text(444, 12, 10, 15, 7, "     Copying ZORTA program files to $INPUTRESULT:     "),
      text(448, 33, 12, 15, 1, rep(14, ' ')),
  };
  // Starts at 452, right after the blank name field at 448, and must end at 504 to meet the
  // documentation screen.
  const auto programFiles = copyBlock(
      452, {"$CURRENTDRIVE\\ZTREADME.BAT", "$CURRENTDRIVE\\ZORTA.EXE", "$CURRENTDRIVE\\LPTPICK.EXE",
            "$CURRENTDRIVE\\PRINTERS.DAT", "$CURRENTDRIVE\\SAMPLE.TJ1", "$CURRENTDRIVE\\AMMO.DAT",
            "$CURRENTDRIVE\\M.NDX", "$CURRENTDRIVE\\D.NDX", "$CURRENTDRIVE\\ARCLIST.EXE", "$CURRENTDRIVE\\FIX.BAT"});
  steps.insert(steps.end(), programFiles.begin(), programFiles.end());
  // N at pc 524 jumps to 580, the completion screen, which is the pc just after the manuals' copy
  // block: two files from 556 end at 576. The panel is drawn again at 528 so that the question
  // does not stay behind the copying texts.
  const std::vector<ExpectedStep> documentation = {
      // Screen 7: documentation question and copy
      step(508, O::REPAINT_BACKDROP),
      panel(512, 9),
      text(516, 12, 10, 15, 7, "       Copy documentation to $INPUTRESULT ? (Y/N)      "),
      step(520, O::WAIT_KEY, {'Y', 'N', 0, 0}),
      step(524, O::JUMP_IF_KEY, {'N', hi(580), lo(580)}),
      panel(528, 9),
      text(532, 12, 6, 15, 7, RULE_38),
      text(536, 12, 7, 15, 7, "        ***      ZORTA Documentation       ***        "),
      text(540, 12, 8, 15, 7, RULE_38),
      text(544, 12, 14, 15, 7, PATIENT),
      text(548, 12, 10, 15, 7, "     Copying ZORTA documentation to $INPUTRESULT:     "),
      text(552, 33, 12, 15, 1, rep(14, ' ')),
  };
  steps.insert(steps.end(), documentation.begin(), documentation.end());
  const auto manuals = copyBlock(556, {"$CURRENTDRIVE\\MANJOIN.EXE", "$CURRENTDRIVE\\*.DOC"});
  steps.insert(steps.end(), manuals.begin(), manuals.end());
  return steps;
}

// Two ways lead to the end. After a finished installation the CALL at 636 targets 648, which
// changes to the destination directory and runs on to END_SCRIPT at 652. The ESC path enters at
// 640, clears the screen and targets 652 directly, so it leaves the directory as it was. The
// literal at 584 is split after \xA0 because the A of "All" is a hex digit and would otherwise be
// read as part of the escape.
std::vector<ExpectedStep> closingScreens() {
  return {
      // Screen 8: completion
      text(580, 12, 10, 15, 7, "     ZORTA installation to $INPUTRESULT completed.     "),
      text(584, 30, 12, 15, 1,
           " \xA0"
           "All Files Copied "),
      text(588, 12, 14, 15, 7,
           rep(7, ' ') + rep(5, '\xCD') + "\xAF press <enter> to continue \xAE" + rep(6, '\xCD') + rep(7, ' ')),
      step(592, O::WAIT_KEY, {13, 0, 0, 0}),
      // Screen 9: farewell and end
      step(596, O::CLEAR_SCREEN),
      window(600, 1, 1, 50, 9, 1, false),
      text(604, 1, 2, 15, 1, "      INSTALL has exited in the                   "),
      text(608, 1, 3, 14, 1, "                   $INPUTRESULT                  "),
      text(612, 1, 4, 15, 1, rep(6, ' ') + "\xA0" + rep(20, ' ') + "directory..." + rep(11, ' ')),
      text(616, 1, 5, 15, 1, "      Enter ZORTA to run ZORTA.                   "),
      text(620, 1, 6, 15, 1, "            ZTREADME to read additional info.     "),
      text(624, 1, 7, 15, 1, "            LPTPICK to configure ZORTA           "),
      text(628, 1, 8, 15, 1, "             to recognize a graphics printer.     "),
      text(632, 1, 9, 1, 1, rep(49, ' ')),
      step(636, O::CALL, {hi(648), lo(648)}),
      step(640, O::CLEAR_SCREEN),
      step(644, O::CALL, {hi(652), lo(652)}),
      step(648, O::CHANGE_DIR, {}, {"$INPUTRESULT"}),
      step(652, O::END_SCRIPT),
  };
}

// The whole script in rising pc order, 0 to 652. The parts must stay in this order, since the
// layout test expects each step's operands and texts right behind those of the step listed before
// it.
std::vector<ExpectedStep> productSteps() {
  std::vector<ExpectedStep> steps;
  for (const auto& part : {titleScreen(), printerScreens(), destinationAndCopyScreens(), closingScreens()}) {
    steps.insert(steps.end(), part.begin(), part.end());
  }
  return steps;
}

// The designed message table, entry by entry; 79 to 83 are empty.
const std::vector<std::string> MESSAGES = {
    " Press: ESC - return, F8 - print file, F4 - search for text.",
    " Press: PgDn - next page, ESC - return, F4 - search, F8 - print",
    " Press: PgUp - previous page, ESC - return, F4 - search, F8 - print",
    " Press: PgUp/PgDn - previous/next page, ESC - return, F8 - print",
    " Please select a printer port:  A=LPT1  B=LPT2  C=LPT3  D=COM1  E=COM2",
    " Enter text to search for: ------------------------------",
    " Press a key to continue display of search results, ESC to stop",
    "Press <enter> to retry operation, <ESC> to quit",
    "Press ESC to quit",
    "Do you wish to overwrite this file? [Y]es or [N]o",
    "Press any key to continue",
    "Cannot locate file",
    "INSTALL can not find the file shown above. As this file is important",
    "to a successful installation, please press ESC to quit now, check the",
    "files on your installation disk and run INSTALL again.",
    "Path not found",
    "INSTALL cannot find a drive path that it expected. This could be due",
    "to an improperly entered filespec during the installation. Please",
    "quit, check your installation instructions, and run INSTALL again.",
    "Access denied",
    "INSTALL cannot gain write access to the disk you are trying to",
    "install to. Please quit now and check your disk permissions, or",
    "run INSTALL again and select a different disk to install to.",
    "Too many files open at once",
    "This is a DOS error that probably means that you need to increase",
    "the number of FILES= in your CONFIG.SYS file. Please quit now and",
    "edit your CONFIG.SYS file to have at least a \"FILES=30\" statement.",
    "This disk is full!",
    "The disk you are installing to does not have enough space to hold",
    "the files necessary for a complete installation. Please press ESC",
    "to quit, free up some disk space, and run INSTALL again.",
    "This disk is write-protected",
    "INSTALL needs to write to this disk and DOS has reported that this",
    "disk is write-protected. Please quit now and remove any protect",
    "tabs. Or, when you run INSTALL again, select a different disk.",
    "Drive is not ready",
    "The disk INSTALL is trying to use is not ready for reading or",
    "writing. Please make sure there is a disk in the drive and press",
    "ENTER to retry, or quit now and select a different disk next time.",
    "Disk Error",
    "DOS has reported that the disk INSTALL is trying to access has",
    "a problem. This could indicate a bad or damaged disk. Please quit",
    "now and try a different disk or a copy of your install disks.",
    "Cannot locate program",
    "INSTALL is trying to run the external program shown above but",
    "cannot locate the program. Please quit now and check your install",
    "disks for this program and verify you are in the correct directory.",
    "Not enough free space on disk",
    "INSTALL needs the number of bytes shown in the upper right.",
    "Your current disk space is not sufficient for a full installation.",
    "Please quit now, free up some disk space, and run INSTALL again.",
    "Disk label does not match",
    "The disk INSTALL is trying to access is not labelled ZORTA330_2.",
    "Please verify that ZORTA330_2 is in the appropriate drive and",
    "press ENTER to try again, or press ESC to quit now.",
    "Compressed file error",
    "INSTALL has encountered an error with a compressed file that needs",
    "to be decompressed during the installation. Please quit now and",
    "verify that the files on your install disks have not been damaged.",
    "Out of memory",
    "INSTALL needs more memory than is currently available. This can",
    "occur if you are using memory-resident programs. Please quit now,",
    "try to free up some conventional memory, and run INSTALL again.",
    "Unrecognized Error",
    "INSTALL has encountered an error that cannot be handled. Please",
    "quit now, reboot your system, and run INSTALL again. If you",
    "continue to get this error, please contact us for help.",
    "Incompatible DOS version",
    "This product requires a version of DOS newer than what is currently",
    "installed on your system. Please quit now and either update your",
    "DOS or contact us for other options.",
    "File already exists",
    "INSTALL has found that this file already exists in the destination",
    "location. If you choose to overwrite, you may destroy customised",
    "data files. [Y] overwrites, [N] skips, or <ESC> to exit INSTALL.",
    "Printer error",
    "INSTALL cannot access your printer. Please make sure that you have",
    "selected the correct printer port and the printer is turned on and",
    "ready to print. Press ESC to cancel print.",
    "",
    "",
    "",
    "",
    "",
};

// Each test gets a fresh fixture, so marks starts empty and no reading position carries over. The
// image is declared before the reader because members are initialised in that order and the reader
// is built from it.
class ProductImage : public testing::Test {
 protected:
  ScriptImage image{productScriptImage()};
  std::string marks;
  ScriptReader reader{image, nullptr, [this](char mark) { marks += mark; }};

  // The stored texts of the steps at these pcs, in order.
  std::vector<std::string> textsAt(const std::vector<int>& pcs) {
    // Results come in script order, whatever the order of the pcs asked for, and a pc the script
    // does not list yields nothing; the banner test therefore checks the count before it indexes.
    // Only the first text of a step is returned, after its operands have been read through.
    std::vector<std::string> texts;
    for (const auto& expected : productSteps()) {
      if (std::find(pcs.begin(), pcs.end(), expected.pc) == pcs.end()) continue;
      reader.loadInstruction(expected.pc);
      for (size_t i = 0; i < expected.operands.size(); ++i) reader.nextOperand();
      texts.push_back(reader.nextStoredText());
    }
    return texts;
  }
};

// Reads the image as a running script would, step by step, and compares each value as it comes. A
// wrong opcode ends the test at once, since operands read under another opcode would only add
// misleading failures.
TEST_F(ProductImage, EveryStepAtItsPcWithEveryOperandAndText) {
  for (const auto& expected : productSteps()) {
    reader.loadInstruction(expected.pc);
    ASSERT_EQ(reader.opcode(), static_cast<uint8_t>(expected.opcode)) << "pc " << expected.pc;
    for (size_t i = 0; i < expected.operands.size(); ++i) {
      // The operand is read even where ANY is expected, so that the next one compared is the right
      // one.
      const int operand = reader.nextOperand();
      if (expected.operands[i] != ANY) {
        EXPECT_EQ(operand, expected.operands[i]) << "pc " << expected.pc << " operand " << i + 1;
      }
    }
    // A CHOSEN text is read but not compared here, for the same reason; only its number and place
    // count.
    for (size_t i = 0; i < expected.texts.size(); ++i) {
      const std::string stored = reader.nextStoredText();
      if (expected.texts[i] != CHOSEN) {
        EXPECT_EQ(stored, expected.texts[i]) << "pc " << expected.pc << " text " << i + 1;
      }
    }
    // Each step reads what its opcode takes, no more: the table's count is the image's.
    const OpcodeInfo* info = findOpcode(static_cast<uint8_t>(expected.opcode));
    // Checks the expected list against the opcode table, so that a step listed with too few values
    // cannot pass unnoticed. A target counts as two pool bytes and a text as none: the jump at 256
    // lists 'N', 1 and 74, which must make three bytes and no text.
    size_t poolBytes = 0;
    size_t texts = 0;
    for (const auto kind : info->operands) {
      poolBytes += kind == OperandKind::Target ? 2 : kind == OperandKind::Text ? 0 : 1;
      texts += kind == OperandKind::Text ? 1 : 0;
    }
    EXPECT_EQ(expected.operands.size(), poolBytes) << "pc " << expected.pc;
    EXPECT_EQ(expected.texts.size(), texts) << "pc " << expected.pc;
  }
  // The reader reports through the callback given in the fixture; reading the complete script must
  // not have set it off once.
  EXPECT_EQ(marks, "");
}

// Walks all 245 slots, pc 0 to 976 in fours, and demands 0xFF in all four fields of each slot the
// design leaves out: 156, 172 to 192, and everything after 652. A leftover or stray step shows up
// here, where the step-by-step test would never look.
TEST_F(ProductImage, SlotsNotListedHoldTheFiller) {
  std::set<int> listed;
  for (const auto& expected : productSteps()) listed.insert(expected.pc);
  for (int pc = 0; pc <= 976; pc += 4) {
    if (listed.count(pc)) continue;
    const Instruction slot = image.instruction(pc);
    EXPECT_TRUE(slot.opcode == 0xFF && slot.operandHigh == 0xFF && slot.operandLow == 0xFF && slot.stringStart == 0xFF)
        << "pc " << pc;
  }
}

// Proves that the pool and the string table are packed without gaps or sharing. The steps at 0 and
// 4 both start at operand 0 and text 0, as CLEAR_SCREEN takes nothing; SET_BACKDROP takes two
// operands and one text, so pc 8 must start at 2 and 1, and pc 12 at 6 and 2. Steps that read
// nothing must carry the running starts as well.
TEST_F(ProductImage, OperandsAndTextsFollowThoseOfTheStepBeforeAndTheRestIsSpare) {
  int operand = 0;
  int string = 0;
  for (const auto& expected : productSteps()) {
    const Instruction slot = image.instruction(expected.pc);
    EXPECT_EQ(slot.operandStart(), operand) << "pc " << expected.pc;
    EXPECT_LT(slot.operandLow, 250) << "pc " << expected.pc;
    EXPECT_EQ(slot.stringStart, string) << "pc " << expected.pc;
    operand += static_cast<int>(expected.operands.size());
    string += static_cast<int>(expected.texts.size());
  }
  // After the loop, operand and string hold the totals used, which makes them the first spare
  // entries.
  for (int entry = operand; entry < OPERAND_POOL_SIZE; ++entry) {
    EXPECT_EQ(image.poolByte(entry), 0xFD) << "pool " << entry;
  }
  // Every string entry, used or not, has the length byte 80 in front of its 80 characters; in the
  // spare ones all 80 must be filler.
  for (int entry = 0; entry < STRING_COUNT; ++entry) {
    const uint8_t* at = image.bytes().data() + STRING_TABLE_OFFSET + entry * STRING_ENTRY_SIZE;
    EXPECT_EQ(at[0], 80) << "string " << entry;
    if (entry >= string) {
      EXPECT_EQ(std::count(at + 1, at + 81, TEXT_FILLER), 80) << "string " << entry;
    }
  }
}

// The size is asserted first because the loop indexes the list by entry number. Comparing the text
// alone would accept a longer stored message that merely begins the same, so the rest of the 70
// characters must be filler: "Cannot locate file" has 18, which leaves 52, and an empty entry
// needs all 70. A listed text must not be longer than 70.
TEST_F(ProductImage, TheMessageTableEntryByEntry) {
  ASSERT_EQ(MESSAGES.size(), 84U);
  for (int entry = 0; entry < MESSAGE_COUNT; ++entry) {
    const uint8_t* at = image.bytes().data() + MESSAGE_TABLE_OFFSET + entry * MESSAGE_ENTRY_SIZE;
    const std::string& text = MESSAGES[static_cast<size_t>(entry)];
    EXPECT_EQ(at[0], 70) << "message " << entry;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(at + 1), text.size()), text) << "message " << entry;
    EXPECT_EQ(std::count(at + 1 + text.size(), at + 71, TEXT_FILLER), static_cast<long>(70 - text.size()))
        << "message " << entry << " is not filled up";
  }
}

// Byte 0 is the length of the identification, which fills bytes 1 to 26, so the marker must start
// at 27.
TEST_F(ProductImage, TheHeaderHoldsA26CharacterIdentificationAndTheMarker) {
  EXPECT_EQ(image.bytes()[0], 26);
  EXPECT_EQ(image.identificationText().size(), 26U);
  // Bytes of 0x80 and above fail whether char is signed or not: as negative values they miss the
  // lower bound, otherwise the upper one.
  for (const char c : image.identificationText()) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << image.identificationText();
  EXPECT_TRUE(std::equal(HEADER_MARKER.begin(), HEADER_MARKER.end(), image.bytes().begin() + 27));
}

// The wording of the banner is free, so its form is checked instead: full width, only blanks and
// double-line characters, and no row wholly blank.
TEST_F(ProductImage, TheBannerSpellsZortaInSevenRowsOfSixtyDoubleLineCharacters) {
  const std::string doubleLines = " \xBA\xBB\xBC\xB9\xC8\xC9\xCA\xCB\xCC\xCD\xCE";
  // These pcs are screen rows 2 to 8, so the last, at index 6, is the row INSTALL is written on.
  // The rows start at column 10, which puts column 47 at offset 37 in the text.
  const std::vector<std::string> rows = textsAt({112, 116, 120, 124, 128, 132, 136});
  ASSERT_EQ(rows.size(), 7U);
  for (const auto& row : rows) {
    EXPECT_EQ(row.size(), 60U);
    EXPECT_EQ(row.find_first_not_of(doubleLines), std::string::npos) << "row with other characters";
    EXPECT_NE(row.find_first_not_of(' '), std::string::npos) << "a blank row";
  }
  // INSTALL at (47, 8) stands in the last row's gap, not over the drawing.
  EXPECT_EQ(rows[6].substr(47 - 10, 7), "       ");
}

// The version line must be 50 characters, the full width of the window opened at 144. The bottom
// bar is drawn at 208 and again at 316 after the printer utility, and both must carry the same
// notice.
TEST_F(ProductImage, TheVersionLineAndTheBottomBarsNotice) {
  const std::vector<std::string> version = textsAt({152});
  EXPECT_EQ(version[0].size(), 50U);
  EXPECT_NE(version[0].find("3.30"), std::string::npos) << version[0];
  const std::vector<std::string> notices = textsAt({208, 316});
  EXPECT_EQ(notices[0].size(), 79U);
  EXPECT_EQ(notices[1], notices[0]);
}

}  // namespace
}  // namespace install
