/*
 * Attribute 0 keeps hidden files, system files and directories from matching.
 */
#include "console/file_search.h"

namespace console {

bool fileExists(platform::Dos& dos, std::string_view name) { return dos.findFirst(name, 0).found(); }

}  // namespace console
