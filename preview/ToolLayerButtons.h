#pragma once

// Paints the tool-layer buttons by the tools the job uses.
void UpdateToolLayerButtons();
