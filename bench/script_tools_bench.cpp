// zorta-asm assembling the product's install script and zorta-disasm turning its image back
// into source, each against cp of the image file in the same run (the best of 20 rounds,
// taken in turns). cp is the least any tool does with these files: start, read one small
// file, write one; what the tools take beyond it is their own work. Each must finish in
// under 10 ms.
//
// Usage: script_tools_bench

#include <cstdio>
#include <string>
#include <vector>

#include "bench/child_timing.h"
#include "platform/virtual/temp_directory.h"

namespace {

constexpr int ROUNDS = 20;
constexpr double GOAL_SECONDS = 0.010;

struct Best {
  double seconds = 0;
  bool ok = true;

  void take(const bench::ChildFigures& figures, int round) {
    if (round == 0 || figures.seconds < seconds) seconds = figures.seconds;
    ok = ok && figures.exitCode == 0;
  }
};

}  // namespace

int main() {
  const std::string source = std::string(ZORTA_SOURCE_DIR) + "/install/product/zorta330.zis";
  platform::TempDirectory directory;
  const std::string image = directory.file("product.img");
  if (bench::timeCommand({ZORTA_ASM, source, "-o", image}).exitCode != 0) {
    std::fprintf(stderr, "the product's script does not assemble\n");
    return 1;
  }
  Best copy;
  Best assemble;
  Best disassemble;
  for (int round = 0; round < ROUNDS; ++round) {
    copy.take(bench::timeCommand({"cp", image, directory.file("copy.img")}), round);
    assemble.take(bench::timeCommand({ZORTA_ASM, source, "-o", directory.file("again.img")}), round);
    disassemble.take(bench::timeCommand({ZORTA_DISASM, image, "-o", directory.file("again.zis")}), round);
  }
  if (!copy.ok || !assemble.ok || !disassemble.ok) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  const auto ms = [](double seconds) { return seconds * 1000; };
  std::printf("cp of the product's image:        %.2f ms\n", ms(copy.seconds));
  std::printf("zorta-asm of the product script:  %.2f ms (%.1f x cp; goal: under %.0f ms)\n", ms(assemble.seconds),
              assemble.seconds / copy.seconds, ms(GOAL_SECONDS));
  std::printf("zorta-disasm of its image:        %.2f ms (%.1f x cp; goal: under %.0f ms)\n", ms(disassemble.seconds),
              disassemble.seconds / copy.seconds, ms(GOAL_SECONDS));
  const bool met = assemble.seconds < GOAL_SECONDS && disassemble.seconds < GOAL_SECONDS;
  if (!met) std::printf("goal missed\n");
  return met ? 0 : 1;
}
