// The version record that DKUpdate reads from this program file: records 1 to 3 in this order,
// then the version marker with the variant code. One array keeps them together and in order;
// `used` and `retain` keep the compiler and the linker from dropping it, since nothing refers to it.
// QV_RECORD_VERSION ("4.00"), QV_RECORD_REVISION ("00") and QV_RECORD_DATE ("dd.mm.yy") come from
// the build (the project version and the release date).
#if !defined(QV_RECORD_VERSION) || !defined(QV_RECORD_REVISION) || !defined(QV_RECORD_DATE)
#error "the build defines the version of the record"
#endif

namespace {
[[maybe_unused]] __attribute__((used, retain)) const char QuorvexVersionRecord[] =
    "VQ1/Quorvex/CNC-Steuerprogramm unter Linux/\0"
    "VQ2/Version " QV_RECORD_VERSION "/Quorvex " QV_RECORD_VERSION " USB/\0"
    "VQ3/R/" QV_RECORD_DATE "/Linux/\0"
    QV_RECORD_VERSION "/" QV_RECORD_REVISION "\0"
    "USB";
}  // namespace
