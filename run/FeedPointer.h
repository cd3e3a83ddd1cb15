#pragma once

struct JobRecord;

// The step feeder's read cursor: the next record to hand out, null at the end of the list in
// memory.
extern JobRecord* FeedPointer;
