/*
 * Owns the one backend the emulated machine runs on, creating a headless one on first use when
 * none has been set, and resets the machine's state piece by piece.
 */
#include "platform/machine.h"

#include "platform/bios/backend.h"
#include "platform/bios/video.h"
#include "platform/dos/files.h"
#include "platform/dos/host_path_bridge.h"
#include "platform/host/host_config.h"
#include "platform/host/host_installation.h"
#include "platform/host/typed_folder.h"
#include "platform/posix/remembered_stat.h"
#include "platform/shell/program_dispatch.h"
#include "platform/terminal/headless_backend.h"

namespace dos {

namespace {

std::unique_ptr<detail::Backend> backend;

}  // namespace

namespace detail {

Backend& CurrentBackend() {
  if (!backend) backend = MakeHeadlessBackend();
  return *backend;
}

// Destroys the previous backend, so a reference from CurrentBackend must not be kept across this
// call. After a null, the next CurrentBackend makes a headless one.
void SetBackend(std::unique_ptr<Backend> next) { backend = std::move(next); }

}  // namespace detail

void ResetMachine() {
  detail::ResetScreen();
  detail::ResetKeyboard();
  ResetVideo();
  detail::ResetSpeaker();
  detail::ResetProgram();
  detail::ResetFiles();
  detail::ResetHeadlessScript();
  ResetDriveTable();
  host::ResetRememberedStats();
  ResetHostConfig();
  ResetHostInstallation();
  SetHostStartDirectory({});
  SetOwnRunAnswered(nullptr);
  SetOwnRunHere(nullptr);
}

}  // namespace dos
