#pragma once
#include <cstdint>

// The link's timer: a thread that paces itself every timer period and runs one link step
// and one core step per tick, the watchdog that restarts a pacer that stopped ticking, and
// the entry through which the user-interface thread runs one core step itself. On the
// manual clock of the tests no thread runs: a test ticks the timer by hand.

// The periodic callback: link tick under the link lock, then a core cycle under the core lock.
void LinkTimerCallback();

// Starts and stops the pacer (timeSetEvent / timeKillEvent). Stopping waits for a running
// tick to end.
void StartLinkTimer(int32_t periodMs);
void KillLinkTimer();
bool LinkTimerStarted();
int32_t LinkTimerPeriod();
// Restarts of the pacer by the watchdog since the program started.
int32_t LinkTimerRestarts();

// Manual clock only: one tick of the timer, with the clock advanced by its period first.
void TickLinkTimerByHand();

// Run on the user-interface thread after every carriage return put into the channel.
void CheckLinkTimer();
// One core cycle on the calling thread; 0 when the locks were busy.
int RunCoreCycleOnce();
// Run by the core every 200 ms.
void CheckLinkStall();

// The core clock of the last tick (a tick of the timer, or a link step run by the core).
void NoteLinkTick();
int32_t LastLinkTickTime();

// One wait step of the link: the core clock advances by ms (the manual clock is moved, the
// real one waited for), giving a device on another thread time to answer.
void LinkWaitMs(int32_t ms);
// Runs one link step when the link is up and its lock is free (the core's waits use it).
void ServiceLinkDuringWait();

// Protocol lines written by the timer thread wait here until the user-interface thread
// writes them (the protocol file is written by that thread only).
void QueueLinkProtocolLine(const char* text);
void FlushLinkProtocolLines();
