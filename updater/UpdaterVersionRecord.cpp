// DKUpdate's own version record, in the form it reads from the program files it handles.
#include "updater/UpdaterVersion.h"

namespace {
[[maybe_unused]] __attribute__((used, retain)) const char UpdaterVersionRecord[] =
    "VQ1/DKUpdate/Updater for Quorvex/\0"
    "VQ2/" DKUPDATE_VERSION_STRING "/DKUpdate/\0"
    "VQ3/R/" DKUPDATE_RELEASE_DATE "/Linux/\0"
    DKUPDATE_VERSION_DIGITS "/00\0"
    "USB";
}  // namespace
