#pragma once
#include <string>

// The system access code of the hidden system fields is never held in clear: the setting
// "Software\Talvio\Quorvex" value "SystemAccessCode" holds a record
// "pbkdf2-sha256:<iterations>:<salt, hex>:<key of 32 bytes, hex>", and while it is missing
// the shipped default record in resources/SystemAccessCode.txt beside the program counts.

// The typed text against the record in force, in constant time; false without a valid
// record. The text itself goes nowhere.
bool SystemAccessCodeMatches(const std::string& typed);

// The record of a code (an installation's own code, or a test's).
std::string SystemAccessCodeRecord(const std::string& code, const std::string& salt, int iterations);
