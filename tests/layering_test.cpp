// The tree keeps its layers apart by itself: an include across a layer fails here, with the
// file, the line and the reason, before it can grow into a dependency.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/layering_rules.h"
#include "tests/source_includes.h"

namespace layering {
namespace {

// Reads the real source tree, gathers every breach into one text and only then compares, so a
// single run reports them all.
TEST(Layering, TheTreeIncludesNothingAcrossItsLayers) {
  const auto directories = ruledDirectories();
  std::string broken;
  // Counts the includes read below each ruled path. The keys are views of literals in the rule
  // table, which outlive the map.
  std::map<std::string_view, int> readIn;
  for (const SourceInclude& include : includesBelow(ZORTA_SOURCE_DIR, directories)) {
    // Adds 1 or 0, so each path gets an entry once any include is read. An include in
    // "install/screen/" counts for that folder and for "install/" too.
    for (const std::string_view directory : directories) readIn[directory] += include.file.starts_with(directory);
    for (const LayeringRule* rule : rulesBroken(include)) {
      // One line for each rule broken, so an include that breaks two rules appears twice, each
      // time with its own reason.
      broken += include.file + ":" + std::to_string(include.line) + " includes " + include.header + ": " +
                std::string(rule->why) + "\n";
    }
  }
  EXPECT_EQ(broken, "");
  // A tree read wrongly would pass for a clean one.
  for (const std::string_view directory : directories) {
    // This also guards the table: a folder or single file that was renamed or removed in the tree,
    // but not in its row, yields a count of 0 and fails here. A path bound by a rule must
    // therefore hold at least one include.
    EXPECT_GT(readIn[directory], 0) << "no includes read below " << directory;
  }
}

// Checks the rules on made-up includes. Only the path strings are compared, so the files named
// need not exist.
TEST(Layering, EachRuleBindsItsOwnFilesAndSparesMainsAndTestsOnlyWhereItSays) {
  struct Case {
    std::string_view file;
    std::string_view header;
    // How many rules the include breaks, not which ones; a row can't tell one rule from another.
    size_t broken;
  };
  // Many rows come in pairs that differ in one respect. "arclist/viewer.cpp" may not include
  // "platform/terminal/terminal_main.h" but "arclist/main.cpp" may, as that rule spares mains.
  // "install/main.cpp" is still held to the rule against "console/", which binds every file.
  for (const Case& c : {
           // The rule for "platform/" binds this file, but the header is in none of the folders it
           // forbids, so nothing is broken.
           Case{"platform/dos.cpp", "platform/dos_paths.h", 0},
           Case{"platform/screen.cpp", "console/frame.h", 1},
           Case{"platform/virtual/key_script.cpp", "arclist/arclist.h", 1},
           Case{"platform/tests/dos_files_test.cpp", "tools/tests/anything.h", 1},
           Case{"platform/terminal/tests/probe.cpp", "install/install.h", 1},
           Case{"console/frame.cpp", "lptpick/pick_list.h", 1},
           Case{"console/frame.cpp", "platform/terminal/renderer.h", 1},
           Case{"arclist/viewer.cpp", "platform/terminal/terminal_main.h", 1},
           Case{"arclist/viewer.cpp", "platform/terminal/tests/pty_terminal.h", 1},
           Case{"arclist/main.cpp", "platform/terminal/terminal_main.h", 0},
           Case{"install/product/tour_main.cpp", "platform/terminal/terminal_main.h", 0},
           Case{"manjoin/tests/manjoin_terminal_test.cpp", "platform/terminal/tests/pty_terminal.h", 0},
           Case{"tools/headless_run.cpp", "platform/terminal/renderer.h", 1},
           Case{"install/screen_layer.cpp", "console/frame.h", 1},
           Case{"install/tests/panels_test.cpp", "console/frame.h", 1},
           Case{"install/main.cpp", "console/console.h", 1},
           Case{"install/main.cpp", "platform/terminal/terminal_main.h", 0},
           Case{"arclist/viewer.cpp", "console/frame.h", 0},
           Case{"bench/arclist_bench.cpp", "platform/terminal/renderer.h", 0},
           // INSTALL's stack: a layer includes its own folder and those below it.
           Case{"install/screen/panels.cpp", "install/install_run.h", 1},
           Case{"install/screen/panels.cpp", "install/image/script_image.h", 1},
           Case{"install/screen/menu.cpp", "install/screen/screen_layer.h", 0},
           Case{"install/screen/tests/panels_test.cpp", "install/run_panels.h", 0},
           Case{"install/image/script_reader.h", "install/script_variables.h", 1},
           Case{"install/image/script_reader.cpp", "install/screen/screen_layer.h", 1},
           Case{"install/image/script_reader.cpp", "install/image/opcode_table.h", 0},
           Case{"install/install_run.h", "install/files/action_log.h", 1},
           Case{"install/install_run.h", "install/screen/screen_layer.h", 0},
           Case{"install/run_panels.cpp", "install/image/script_image.h", 0},
           Case{"install/files/copy_block.cpp", "install/packed/packed_extraction.h", 1},
           Case{"install/files/file_copy.cpp", "install/viewer/viewed_file.h", 1},
           Case{"install/files/file_copy.cpp", "install/run_panels.h", 0},
           Case{"install/viewer/viewer_print.cpp", "install/files/plain_files.h", 1},
           Case{"install/viewer/viewer.cpp", "install/steps/step_table.h", 1},
           Case{"install/packed/member_writer.cpp", "install/files/staged_file.h", 0},
           Case{"install/packed/packed_extraction.cpp", "install/steps/step_table.h", 1},
           Case{"install/steps/file_steps.cpp", "install/packed/packed_extraction.h", 0},
           Case{"install/steps/control_flow.cpp", "install/interpreter.h", 1},
           Case{"install/interpreter.cpp", "install/steps/step_table.h", 0},
           // DOS's inner parts, open only inside platform/dos/ (its tests included).
           Case{"platform/machine.cpp", "platform/dos/internal/dos_paths.h", 1},
           Case{"tools/headless_run.cpp", "platform/dos/internal/dos_paths.h", 1},
           Case{"install/tests/script_run.cpp", "platform/dos/internal/dos_paths.h", 1},
           Case{"platform/dos/dos.cpp", "platform/dos/internal/dos_paths.h", 0},
           Case{"platform/dos/internal/dos_open_file.cpp", "platform/dos/internal/dos_errno.h", 0},
           Case{"platform/dos/tests/dos_disk_free_test.cpp", "platform/dos/internal/dos_disk_free.h", 0},
       }) {
    // The line number 1 is a filler, as rulesBroken looks only at the file and the header.
    EXPECT_EQ(rulesBroken(SourceInclude{std::string(c.file), 1, std::string(c.header)}).size(), c.broken)
        << c.file << " including " << c.header;
  }
}

// Feeds six lines of text straight to the reader, without a file on disk. The last two mention an
// include inside a comment and inside a string; neither line starts with a # after its blanks, so
// neither counts.
TEST(SourceIncludes, ReadsEveryIncludeDirectiveWithItsLineAndNothingElse) {
  const auto includes = includesIn("a/b.cpp",
                                   "#include \"a/b.h\"\n\n#include <vector>\n  #  include \"c/d.h\"\n"
                                   "// #include \"e/f.h\"\nauto s = \"#include \\\"g.h\\\"\";\n");
  // Stops the test on a wrong count, because the checks below index the first three elements.
  ASSERT_EQ(includes.size(), 3u);
  EXPECT_EQ(includes[0].header, "a/b.h");
  EXPECT_EQ(includes[0].line, 1);
  EXPECT_EQ(includes[1].header, "vector");
  EXPECT_EQ(includes[1].line, 3);
  // Blanks before the # and between it and the word include are skipped, so this form is read like
  // the first.
  EXPECT_EQ(includes[2].header, "c/d.h");
  EXPECT_EQ(includes[2].line, 4);
  // The name is handed through as given; it labels the result and is not opened.
  EXPECT_EQ(includes[2].file, "a/b.cpp");
}

}  // namespace
}  // namespace layering
