#pragma once
// The saver process from start to end: its name, the run mode from the command line, the
// preparation every window mode needs, and the hand-over to the mode.

#include "win32/windows_api.h"

#include "host/host_settings.h"

namespace quill {

// Makes the host settings come from the environment (which must outlive the windows) and
// loads them, initialises the common controls and registers the window classes "ScrMonitor",
// "ScrClass" and "Waveform".
void PrepareWindowModes(const HostEnvironment& environment);

// Runs the mode the command line asks for; always 0.
int SaverMain(HINSTANCE instance);

}  // namespace quill
