#pragma once
// Which part of the tree may not include which: the layers that the design keeps apart,
// one row a rule.

#include <string_view>
#include <vector>

#include "tests/source_includes.h"

namespace layering {

enum class Reach {
  EveryFile,
  // A program's main file is where the real PC is built, and test code may reach for what
  // it tests through any layer: a rule of this reach binds only the rest.
  OutsideMainsAndTests,
};

struct LayeringRule {
  // Binds the files below these folders ("platform/") and these single files
  // ("install/install_run.h"), for layers that share a folder with others.
  std::vector<std::string_view> directories;
  Reach reach;
  std::vector<std::string_view> forbidden;  // which may include no header below these
  std::string_view why;
  // Folders that keep their own includes: a file below one of these may include any header
  // below the same one, forbidden or not ("install/" is closed to install/screen/, except
  // install/screen/ itself).
  std::vector<std::string_view> allowed = {};
};

const std::vector<LayeringRule>& layeringRules();

// The folders and files the rules bind, each once: the part of the tree that is read.
std::vector<std::string_view> ruledDirectories();

// The rules that this include breaks.
std::vector<const LayeringRule*> rulesBroken(const SourceInclude& include);

}  // namespace layering
