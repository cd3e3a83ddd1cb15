#pragma once
#include <string>

// Copies source to a new file destination (an existing file of that name is removed first; the new
// one is created exclusively, so no planted link is followed) with the source's permission bits,
// and gives the copy the source's modification time. True when both files opened and the copy was
// written completely. The status label reads "Copying file..." meanwhile.
bool CopyFileKeepTime(const std::string& source, const std::string& destination);

// Replaces target by a copy of source: the copy is written as temp beside the target and renamed
// over it, so the target is always either the old file or the whole new one. The temp file is
// removed on failure.
bool CopyOver(const std::string& source, const std::string& target, const std::string& temp);

// True when both files can be read and hold the same bytes.
bool SameFileContent(const std::string& a, const std::string& b);
