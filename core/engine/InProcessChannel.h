#pragma once
#include <cstdint>

// The in-process channel: the byte pipe between the program's command channel and the
// control core. Three rings carry the traffic: CommandRing (65536 bytes, host to core),
// QueryRing (256 bytes, the "@" lines, read by the core ahead of the command ring) and
// ReplyRing (1024 bytes, core to host). ChannelLock guards the two host-to-core rings,
// ReplyLock the reply ring; the counts may be read without a lock.
//
// Every ring checks for full and empty: a put into a full ring stores nothing. A command or
// query line that does not fit loses the rest of the line, the protocol says so, and a
// cancel byte follows it so that the core throws the part it got away instead of running a
// line cut short. A reply that does not fit is dropped whole.

// The cancel byte that ends a line cut short by a full ring.
constexpr uint8_t kChannelLineCancel = 0x18;
// Flow-control bytes in the reply stream.
constexpr uint8_t kChannelXon = 2;
constexpr uint8_t kChannelXoff = 3;
constexpr int32_t kXoffAbove = 64500;
constexpr int32_t kXonBelow = 50000;

// Host side: called on the user-interface thread only.
int vk_comm_open();
bool vk_comm_close();
bool vk_comm_putc(char ch);
bool vk_comm_puts(const char* text);
// The oldest reply byte; call only after vk_comm_avail returned 1 (0 when none waits).
char vk_comm_getc();
// 1 when ReplyRing holds at least one byte, else 0.
int vk_comm_avail();
int vk_comm_loop();

// Core side: called on whatever thread runs the core cycle.
bool HostBytesWaiting();
uint8_t ReadHostByte();
bool QueryBytesWaiting();
uint8_t ReadQueryByte();
// Fewer than 1023 bytes wait in ReplyRing.
bool ReplyRoom();
void PutReplyByte(uint8_t byte);
// Writes the text to the core log, then appends it to ReplyRing.
void PutReplyString(const char* text);

// Unread bytes of a ring (tests and benchmarks look at them).
int32_t CommandRingCount();
int32_t QueryRingCount();
int32_t ReplyRingCount();
bool ChannelIsOpen();
