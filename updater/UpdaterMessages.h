#pragma once
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// 1 = English texts (the default), 0 = German; chosen by the main program's language parameter TX.
extern int EnglishTexts;
// The update log, open from the first step to the end of the run; null when it did not open.
extern FILE* UpdateLog;

// Sends message `number` in the current language to its channels (list, log, status or product
// label). Numbers without a text do nothing. A "%s" takes the argument (for some messages only
// its file name); it is never used as a format.
void ShowUpdateMessage(int number, std::string_view argument = {});
// The text of a message in the current language, argument filled in; empty for an unknown number.
std::string UpdateMessageText(int number, std::string_view argument = {});

// A text beginning with "DK-U" becomes the window caption, any other goes into the message list;
// either way it is written to the log.
void ShowLine(const std::string& text);
// Writes the text to the update log only (Windows-1252, CR LF).
void LogLine(const std::string& text);

// Reads TX from QUORVEX.QVI in the updater's folder and sets the captions to match.
void ReadLanguageSetting();

// Opens the update log for appending and writes its opening lines.
void OpenUpdateLog();
void CloseUpdateLog();

// "%02d.%02d.%04d - %02d:%02d:%02d" of the local time t.
std::string UpdateLogTimeStamp(std::time_t t);
