#pragma once
// The twelve text variables a script's texts may name, and the substitution every text
// goes through before anything else sees it.

#include <array>
#include <string>
#include <string_view>

namespace install {

inline constexpr int USER_VARIABLE_COUNT = 6;

// The variables that hold values; the three current-directory variables are computed
// from the current path at each substitution.
struct ScriptVariables {
  std::string choiceResult;                                    // $CHOICERESULT
  std::string inputResult;                                     // $INPUTRESULT
  std::string bootDrive;                                       // $BOOTDRIVE
  std::array<std::string, USER_VARIABLE_COUNT> userVariables;  // $USERVAR1 ... $USERVAR6
};

// Replaces the variables in their fixed order ($CHOICERESULT, $INPUTRESULT, $BOOTDRIVE,
// $CURRENTPATH, $CURRENTDRIVE, $CURRENTDIR, $USERVAR1 ... $USERVAR6), each occurrence in
// turn, so a value inserted earlier is searched by the later names; the text never grows
// past 80 characters; then, in a text that holds a colon, runs of backslashes become one.
// `currentPath` is the current drive and directory as DOS reports it ("A:\", "C:\ZORTA").
std::string substituteVariables(std::string_view text, const ScriptVariables& variables, std::string_view currentPath);

}  // namespace install
