#pragma once
#include <string>

// Side-file names built from a path: folder, name and extension are split and merged again.
// A merge puts a '/' after a folder that lacks one and a '.' before an extension.

// folder and name of path, extension ext
std::string MakeExeFileName(const std::string& path, const std::string& ext);
// folder of path, then subfolder (e.g. "MAT\" or "MAT/"), name of path, extension ext
std::string MakeExeSubdirFileName(const std::string& path, const std::string& subfolder, const std::string& ext);
// folder of path, the new name and extension
std::string MakeExeDirFileName(const std::string& path, const std::string& name, const std::string& ext);
// name of path and extension ext, without folder
std::string MakeBareFileName(const std::string& path, const std::string& ext);

// True when the file opens for binary reading.
bool FileReadable(const std::string& path);
// Deletes the outside CAM program's hand-over file; 0 on success or when it is not there.
int DeleteCamTmpFile();
