#pragma once

// The host receive side: keep-alive, offline detection, reading and parsing of the
// controller's replies, events and positions. Run by every heartbeat before the dispatcher.
void ReceivePump();
