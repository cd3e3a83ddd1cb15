#pragma once

// Serves the remote values that other programs write into the settings store: one
// parameter to set (NewParam), a controller line to send (MasterCommand), a key to feed in
// (KeyCode), the free step of manual moves (ManEndless) and a position move (PosMoveX..U
// with PosMoveStart). Each value is read once a call, reset before it is acted on, and
// requests that the current program state cannot take wait in the store. Called by the
// heartbeat every 100 ms.
void PollRegistryRemoteValues();
