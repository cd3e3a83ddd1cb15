#pragma once
#include <cstdint>

class TQuorvex;

// Asks question kind 3 (homing first?) with the handwheel's buttons allowed to answer it;
// the result as the box gives it (OK, No, Cancel).
int32_t AskReferenceQuestion(TQuorvex& w);
