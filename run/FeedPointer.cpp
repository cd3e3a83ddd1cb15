/*
 * The read cursor starts null, so nothing is handed out until it is set.
 */
#include "run/FeedPointer.h"

JobRecord* FeedPointer = nullptr;
