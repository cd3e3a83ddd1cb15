/*
 * Keeps the settings the host supplies behind one mutex. Setters on the user-interface thread and
 * readers on the core thread therefore always exchange whole strings.
 */
#include "core/engine/CoreEnvironment.h"

#include <mutex>

#include "platform/ProgramPaths.h"

namespace {
std::mutex mutex;
CoreProtocolSink protocolSink = nullptr;
std::string folder;
bool folderSet = false;
std::string defaultSystemFile;
// The controller's own subkey before the controller has told its number.
std::string counterKey = "Software\\Talvio\\Quorvex\\0";
}  // namespace

void SetCoreProtocolSink(CoreProtocolSink sink) {
  std::lock_guard<std::mutex> lock(mutex);
  protocolSink = sink;
}

void CoreProtocolLine(const char* text) {
  CoreProtocolSink sink;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The sink is copied under the lock and called outside it, so a sink that calls back into
    // these functions does not block on the mutex. Null text is passed on as an empty string.
    sink = protocolSink;
  }
  if (sink) sink(text ? text : "");
}

void SetCoreFolder(const std::string& f) {
  std::lock_guard<std::mutex> lock(mutex);
  folder = f;
  // A trailing '/' is added, so "/opt/q" becomes "/opt/q/". An empty folder stays empty.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  folderSet = true;
}

std::string CoreFolder() {
  std::lock_guard<std::mutex> lock(mutex);
  // Until a folder is set, the first call takes the running program's folder and keeps it.
  if (!folderSet) {
    folder = FolderOf(RunningProgramPath());
    folderSet = true;
  }
  return folder;
}

std::string CoreFilePath(const char* name) { return CoreFolder() + name; }

void SetDefaultSystemFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex);
  defaultSystemFile = path;
}

std::string DefaultSystemFile() {
  std::lock_guard<std::mutex> lock(mutex);
  return defaultSystemFile;
}

void SetOperatingCounterKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex);
  counterKey = key;
}

std::string OperatingCounterKey() {
  std::lock_guard<std::mutex> lock(mutex);
  return counterKey;
}
