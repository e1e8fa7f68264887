// zorta-asm assembling the product's install script and zorta-disasm turning its image back
// into source, each against cp of the image file, in turns in the same run. cp is the
// least any tool does with these files: start, read one small file, write one; what the
// tools take beyond it is their own work. Each must finish in under 10 ms.
//
// Usage: script_tools_bench [pairs, default 20]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "bench/pairs.h"
#include "bench/results.h"
#include "platform/virtual/temp_directory.h"

namespace {

constexpr double GOAL_MS = 10.0;

// The tools write their files; what they print goes to `printed`.
double msOf(const std::vector<std::string>& argv, const std::string& printed) {
  return bench::timeCheckedCommand("script_tools_bench", argv, printed).seconds * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 20;
  const std::string source = std::string(ZORTA_SOURCE_DIR) + "/install/product/zorta330.zis";
  platform::TempDirectory directory;
  const std::string image = directory.file("product.img");
  const std::string printed = directory.file("printed.txt");
  msOf({ZORTA_ASM, source, "-o", image}, printed);
  const auto copy = [&] { return msOf({"cp", image, directory.file("copy.img")}, printed); };
  const bench::Medians assemble = bench::alternate(
      pairs,
      [&] {
        return msOf({ZORTA_ASM, source, "-o", directory.file("again.img")}, printed);
      },
      copy);
  const bench::Medians disassemble = bench::alternate(
      pairs,
      [&] {
        return msOf({ZORTA_DISASM, image, "-o", directory.file("again.zis")}, printed);
      },
      copy);
  bench::Results results;
  for (const auto& [tool, figures] :
       {std::pair{"zorta-asm of the product script", assemble}, std::pair{"zorta-disasm of its image", disassemble}}) {
    results.add({tool, bench::format("%.2f ms", figures.ours), bench::format("%.2f ms (cp of the image)", figures.peer),
                 std::nullopt, bench::format("under %.0f ms", GOAL_MS), figures.ours < GOAL_MS});
  }
  return results.exitCode();
}
