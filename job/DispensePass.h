#pragma once

// Marks the places where the dispenser is to be switched off (type 10 records).
void InsertDispenseOffMarks();
