#pragma once
#include <cstdint>

// Reading the replies of a query run. Replies come from the controller and are read with
// bounded parses only: a missing reply, or one without the text looked for, counts as absent.

// The reply stored for the first list entry that is exactly query followed by a carriage
// return; null when there is none or it is empty.
const char* ReplyTo(const char* query);
// The signal of an "&I"/"&Q" query is wired: its reply echoes the query with a comma and does
// not carry the unwired answer ",000h,0,0".
bool SignalReplyAssigned(const char* query);
// The character after "C<n>," in the reply to "&C<n>"; 0 when absent.
char CValue(int n);
// The number after the first comma of the reply to query; false when absent.
bool NumberAfterComma(const char* query, int32_t& value);
// The number after the first letter of the reply to query that follows the "@" or "&" and
// the letter's own echo (as "@O63" gives 63 for letter 'O'); false when absent.
bool NumberAfterLetter(const char* query, char letter, int32_t& value);
// A bounded decimal read from text: optional sign, at most 10 digits; false without digits.
bool ReadNumber(const char* text, int32_t& value);
// The version of the "@V1" reply: 1.80/64 gives 18064; 0 when a part is missing; unchanged
// (false) without a 'V'. kind is the letter eight places after the 'V', or 0.
bool ParseControllerVersion(const char* reply, int32_t& version, char& kind);
// As NumberAfterLetter for an unsigned 32-bit number (at most 10 digits, saturating).
bool UnsignedAfterLetter(const char* query, char letter, uint32_t& value);
// An override the controller reports, in percent: 0 stands for 100, others go up to the next
// multiple of 5.
int32_t OverridePercent(int32_t reported);
