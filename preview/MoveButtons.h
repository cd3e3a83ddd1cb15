#pragma once

// Enables the preview's move buttons by the loaded job.
void UpdateMoveButtons();
