/*
 * Splits a path into folder, name and extension after turning backslashes into slashes, then
 * merges the parts again into side-file names. The extension is whatever follows the last dot of
 * the last path segment. The CAM hand-over file is made writable before it is deleted.
 */
#include "app/FileNames.h"

#include <sys/stat.h>

#include <cstdio>

#include "app/ProgramGlobals.h"

namespace {
struct PathParts {
  std::string folder;  // with its trailing '/', or empty
  std::string name;
  std::string ext;     // without the dot
};

std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

PathParts Split(const std::string& rawPath) {
  const std::string path = Slashes(rawPath);
  PathParts p;
  // Only the last slash separates the folder; a path without any slash has no folder.
  const size_t slash = path.rfind('/');
  p.folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  // Example: "C:\Job\part.v2.nc" gives folder "C:/Job/", name "part.v2" and extension "nc".
  const size_t dot = base.rfind('.');
  // A base with no dot, or with only a leading dot as in ".profile", is all name and has no
  // extension.
  if (dot == std::string::npos || dot == 0) {
    p.name = base;
  } else {
    p.name = base.substr(0, dot);
    p.ext = base.substr(dot + 1);
  }
  return p;
}

std::string Merge(std::string folder, const std::string& name, const std::string& ext) {
  folder = Slashes(folder);
  // An empty folder stays empty, so the result gets no leading slash.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::string out = folder + name;
  // An extension given with its dot keeps it: "nc" and ".nc" both give "name.nc".
  if (!ext.empty()) out += (ext.front() == '.' ? "" : ".") + ext;
  return out;
}
}  // namespace

std::string MakeExeFileName(const std::string& path, const std::string& ext) {
  const PathParts p = Split(path);
  return Merge(p.folder, p.name, ext);
}

std::string MakeExeSubdirFileName(const std::string& path, const std::string& subfolder, const std::string& ext) {
  const PathParts p = Split(path);
  return Merge(p.folder + Slashes(subfolder), p.name, ext);
}

std::string MakeExeDirFileName(const std::string& path, const std::string& name, const std::string& ext) {
  return Merge(Split(path).folder, name, ext);
}

std::string MakeBareFileName(const std::string& path, const std::string& ext) {
  return Merge("", Split(path).name, ext);
}

bool FileReadable(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

int DeleteCamTmpFile() {
  if (!FileReadable(CamTmpFileName)) return 0;
  ::chmod(CamTmpFileName.c_str(), 0644);
  return std::remove(CamTmpFileName.c_str());
}
