#pragma once

// Marks the places where the dispenser is to be switched off (type 10 records).
void InsertDispenseOffMarks();
// Coarsens the power values to 16 steps and drops the power changes and moves that they
// make redundant; the run calls it before it starts.
void QuantizeJobPower();
