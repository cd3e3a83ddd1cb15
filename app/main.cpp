/*
 * Hands the whole program start to QuorvexMain and returns its exit code.
 */
#include "app/ProgramStart.h"

int main(int argc, char** argv) { return QuorvexMain(argc, argv); }
