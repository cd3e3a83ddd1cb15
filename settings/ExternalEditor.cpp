/*
 * Accepts an editor path only when it is non-empty, its CP1252 form fits kParamPathLength, and it
 * names a regular file this process may execute.
 */
#include "settings/ExternalEditor.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/TextCodec.h"
#include "settings/ParamTextStores.h"

bool ExternalEditorAcceptable(const std::string& path) {
  if (path.empty() || Utf8ToCp1252(path).size() > kParamPathLength) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
