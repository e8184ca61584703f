#include "win32/saver_program.h"

#include "host/command_line.h"
#include "host/host_settings.h"
#include "host/saver_process.h"
#include "performance/parade.h"
#include "win32/audio_capture.h"
#include "win32/config_sheet.h"
#include "win32/install.h"
#include "win32/module_instance.h"
#include "win32/monitor_control.h"
#include "win32/password.h"
#include "win32/registry_store.h"
#include "win32/saver_platform.h"
#include "win32/saver_startup.h"
#include "win32/saver_window.h"
#include "win32/system_agent.h"
#include "win32/uninstall.h"
#include "win32/waveform_control.h"

namespace quill {
namespace {

// The parade on the steady clock, with the figures and the shared state's platform, for as
// long as the mode's windows run: the configuration sheet shares its catalogue and listening
// flag.
void RunWithPlatform(const CommandLine& command) {
  const std::string saverKey = SaverKey(gSaverProcess.saverName);
  SaverPlatform platform(gModuleInstance, saverKey);
  SteadyClock clock;
  Parade parade(clock);
  parade.figures = &platform.Services();
  parade.setup = &platform;
  CaptureState capture;  // outlives every window that listens
  if (command.mode == smConfig)
    ShowConfigSheet(parade, capture, gSaverProcess.saverName, ParentWindow(command));
  else
    RunSaver(parade, capture, saverKey, ParentWindow(command), command.simulateMonitors);
}

}  // namespace

void PrepareWindowModes(const HostEnvironment& environment) {
  gHostEnvironment = environment;
  LoadHostSettings();
  InitHostControls();
  RegisterHostClass(gModuleInstance, kMonitorControlClass, MonitorControlProc, 0, nullptr);
  RegisterHostClass(gModuleInstance, kSaverWindowClass, SaverWindowProc, kSaverWindowExtraBytes,
                    nullptr);
  RegisterHostClass(gModuleInstance, kWaveformClass, WaveformProc, 0,
                    static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

int SaverMain(HINSTANCE instance) {
  gModuleInstance = instance;
  if (!LoadSaverName(instance)) {
    ShowMissingSaverName();
    return 0;
  }
  const CommandLine command = ScanCommandLine(::GetCommandLineA(), ProgramIsExecutable(instance));
  // Without arguments the file's name decides, and a path too long for the buffer it is read
  // into has lost the end of that name: say so rather than guess.
  if (command.arguments.empty() && !ModulePathFits(instance)) {
    ShowProgramPathTooLong();
    return 0;
  }
  // Uninstalling schedules the program's own file for deletion: a path cut short could name
  // another file, which must never be the one deleted.
  if (command.mode == smUninstall && !ModulePathFits(instance)) {
    ShowUninstallPathTooLong();
    return 0;
  }
  gSaverProcess.mode = command.mode;
  switch (command.mode) {
    case smPassword:
      ChangePassword(ParentWindow(command));
      return 0;
    case smInstall:
      InstallSaver();
      return 0;
    case smUninstall:
      UninstallSaver(command.arguments);
      return 0;
    default:
      break;
  }
  // The registry and the system agent behind the host settings, for as long as the windows run.
  RegistryStore registry;
  LibrarySystemAgent agent;
  PrepareWindowModes(HostEnvironment{&registry, &agent});
  if (command.mode == smPreview || command.mode == smSaver || command.mode == smConfig)
    RunWithPlatform(command);
  return 0;
}

}  // namespace quill
