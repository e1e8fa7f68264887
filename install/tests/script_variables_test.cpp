// Variable substitution as every text the engine reads goes through it.
#include "install/script_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace install {
namespace {

struct Row {
  const char* what;
  std::string text;
  ScriptVariables variables;
  std::string currentPath;
  std::string expected;
};

ScriptVariables choiceAndInput(std::string choice, std::string input) {
  ScriptVariables variables;
  variables.choiceResult = std::move(choice);
  variables.inputResult = std::move(input);
  return variables;
}

// The array counts from 0 and the names from 1, so entry 0 is the value of $USERVAR1.
ScriptVariables user1(std::string value) {
  ScriptVariables variables;
  variables.userVariables[0] = std::move(value);
  return variables;
}

// The length is checked for each row, so the 80-character limit is tested along with whatever else
// a row is about.
void expectRows(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    const std::string result = substituteVariables(row.text, row.variables, row.currentPath);
    EXPECT_EQ(result, row.expected) << row.what << ": \"" << row.text << "\"";
    EXPECT_LE(result.size(), 80U) << row.what;
  }
}

// The rows fix the order: the choice is replaced before the input and the current drive, and the
// current drive before the user variables. So <$CHOICERESULT> becomes <$INPUTRESULT> and then the
// typed path, while a $CURRENTDRIVE that comes out of a user variable is too late and stays. Names
// are matched as plain text with no word end, which makes $USERVAR12 the value of $USERVAR1
// followed by a 2.
TEST(ScriptVariables, EachVariableInItsFixedOrderSearchingWhatEarlierOnesInserted) {
  expectRows({
      {"an earlier value naming a later variable", "<$CHOICERESULT>", choiceAndInput("$INPUTRESULT", "C:\\ZORTA330"),
       "C:\\", "<C:\\ZORTA330>"},
      {"a later value naming an earlier variable stays", "<$INPUTRESULT>", choiceAndInput("X", "$CHOICERESULT"), "C:\\",
       "<$CHOICERESULT>"},
      {"a user variable naming the current drive", "$USERVAR1\\ZORTA.EXE", user1("$CURRENTDRIVE"), "A:\\",
       "$CURRENTDRIVE\\ZORTA.EXE"},
      {"the current drive inside a choice", "$CHOICERESULT", choiceAndInput("$CURRENTDRIVE\\X", ""), "B:\\GAMES",
       "B:\\X"},
      {"both occurrences of a doubled variable", "$USERVAR1 and $USERVAR1", user1("ZORTA"), "C:\\", "ZORTA and ZORTA"},
      {"names match in upper case only", "$uservar1 $UserVar1", user1("ZORTA"), "C:\\", "$uservar1 $UserVar1"},
      {"an empty value removes the name", "[$USERVAR1]", user1(""), "C:\\", "[]"},
      {"a name inside a longer word", "$USERVAR12", user1("V"), "C:\\", "V2"},
  });
}

TEST(ScriptVariables, TheCurrentDirectoryVariablesAtTheRootAndInADirectory) {
  const ScriptVariables none;
  expectRows({
      {"LPTPICK at a root", "$CURRENTPATH\\LPTPICK.EXE", none, "A:\\", "A:\\LPTPICK.EXE"},
      {"LPTPICK in a subdirectory", "$CURRENTPATH\\LPTPICK.EXE", none, "A:\\DISK1\\TOOLS",
       "A:\\DISK1\\TOOLS\\LPTPICK.EXE"},
      {"the drive at a root", "$CURRENTDRIVE\\ZORTA.EXE", none, "A:\\", "A:\\ZORTA.EXE"},
      {"the drive in a subdirectory", "$CURRENTDRIVE\\ZORTA.EXE", none, "A:\\DISK1", "A:\\ZORTA.EXE"},
      {"the directory in a subdirectory", "[$CURRENTDIR]", none, "C:\\ZORTA330\\DATA", "[ZORTA330\\DATA]"},
      {"the directory at a root is empty", "[$CURRENTDIR]", none, "C:\\", "[]"},
      {"a current path over 60 characters is cut at 60", "$CURRENTPATH", none, "C:\\" + std::string(70, 'D'),
       "C:\\" + std::string(57, 'D')},
  });
}

// Whether there is a colon is decided on the text after substitution, as the D: that comes from a
// user variable shows. Its place does not matter: a colon at the very end also collapses the runs
// before it, even a leading pair.
TEST(ScriptVariables, BackslashRunsCollapseOnlyInATextWithAColon) {
  const ScriptVariables none;
  expectRows({
      {"a colon: two become one", "A:\\\\X", none, "C:\\", "A:\\X"},
      {"a colon: three become one", "A:\\\\\\X\\\\Y", none, "C:\\", "A:\\X\\Y"},
      {"the colon may come after the run", "\\\\SERVER\\\\SHARE:", none, "C:\\", "\\SERVER\\SHARE:"},
      {"no colon: kept", "DIR\\\\X", none, "C:\\", "DIR\\\\X"},
      {"the colon from a value counts", "$USERVAR1\\\\X", user1("D:"), "C:\\", "D:\\X"},
  });
}

// The cut is made at each insertion and not once at the end. In the third row 75 characters are
// inserted before the 9 of $USERVAR2, 84 in all; the cut to 80 leaves $USER, which no longer
// matches. Cut only at the end, the unset second variable would have vanished and left the 75
// alone. In the second row 78 and 4 make 82, so TAIL loses its last two letters.
TEST(ScriptVariables, TheTextNeverGrowsPast80Characters) {
  const std::string seventy(70, 't');
  const std::string twenty(20, 'v');
  expectRows({
      {"a long value near the end of a long text", seventy + "$USERVAR1", user1(twenty), "C:\\",
       seventy + std::string(10, 'v')},
      {"what the insertion pushes past the 80th is lost", "$USERVAR1TAIL", user1(std::string(78, 'v')), "C:\\",
       std::string(78, 'v') + "TA"},
      {"a name pushed past the 80th is not replaced", "$USERVAR1$USERVAR2", user1(std::string(75, 'v')), "C:\\",
       std::string(75, 'v') + "$USER"},
      {"a text of 80 without names stays whole", std::string(80, 'x'), user1("v"), "C:\\", std::string(80, 'x')},
  });
}

// Found at the keyboard or on the command line, a value may hold its own variable's name;
// replacing the first occurrence for ever would hang the installer, so each occurrence
// the text held is replaced once.
TEST(ScriptVariables, AValueHoldingItsOwnNameIsInsertedOnceForEachOccurrence) {
  ScriptVariables typed;
  typed.inputResult = "[$INPUTRESULT]";
  // In the second row the text holds the name once and the value holds it twice: one insertion is
  // made, and both names in it are left standing.
  expectRows({
      {"a typed name", "$INPUTRESULT and $INPUTRESULT", typed, "C:\\", "[$INPUTRESULT] and [$INPUTRESULT]"},
      {"a command-line word", "$USERVAR1", user1("$USERVAR1$USERVAR1"), "C:\\", "$USERVAR1$USERVAR1"},
  });
}

}  // namespace
}  // namespace install
