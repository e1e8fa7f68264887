/*
 * Pins down when a Result counts as a success and what can be read from it. A held value is a
 * success and an error a failure, except that the no-error value of a comparable error type
 * succeeds as well. Value and error can be read in either case, the one not given being a default.
 */
#include "platform/result.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos_error.h"

namespace platform {
namespace {

// An error type with no equality: every one of them is a failure, an empty one too.
struct Worded {
  std::string words;
};

TEST(Result, AValueIsASuccessAndAnErrorAFailureThatStillHasADefaultValue) {
  const DosResult<std::string> found = std::string("A.TXT");
  EXPECT_TRUE(found.ok());
  EXPECT_EQ(found.error(), DosError::None);
  EXPECT_EQ(*found, "A.TXT");
  EXPECT_EQ(found->size(), 5u);

  const DosResult<int> missing = DosError::FileNotFound;
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.error(), DosError::FileNotFound);
  EXPECT_EQ(missing.value(), 0);

  const Result<int, Worded> refused = Worded{};
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ((Result<int, Worded>(Worded{"cannot read x"}).error().words), "cannot read x");
  EXPECT_TRUE((Result<int, Worded>(7).error().words.empty()));
}

TEST(Result, TheNoErrorValueOfAComparableErrorIsASuccess) {
  const DosResult<int> none = DosError::None;
  EXPECT_TRUE(none.ok());
  // Nobody supplied this 0: success without a value reads as the type's default.
  EXPECT_EQ(none.value(), 0);
}

TEST(Result, AValueHeldMayBeChangedOrMovedOut) {
  Result<std::string, Worded> text = std::string("ab");
  *text += "c";
  text->push_back('d');
  const std::string taken = std::move(*text);
  EXPECT_EQ(taken, "abcd");
}

}  // namespace
}  // namespace platform
