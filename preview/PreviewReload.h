#pragma once

// The preview's own entry of ParamReloadFlags: set by a parameter load, cleared by a redraw.
constexpr int kPreviewReloadFlag = 5;
