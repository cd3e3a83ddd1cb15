#pragma once

// DKUpdate's own version; its version record and the log banner both use it.
#define DKUPDATE_VERSION_DIGITS "2.08"
#define DKUPDATE_VERSION_STRING "Version " DKUPDATE_VERSION_DIGITS
#define DKUPDATE_RELEASE_DATE "15.12.26"
