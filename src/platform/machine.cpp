/*
 * Owns the single backend that the rest of the program reaches through CurrentBackend, and resets
 * the emulated state module by module while leaving that backend installed.
 */
#include "platform/machine.h"

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless_backend.h"
#include "platform/host_bridge.h"
#include "platform/host_config.h"
#include "platform/typed_path.h"
#include "platform/video.h"

namespace dos {

namespace {

std::unique_ptr<detail::Backend> backend;

}  // namespace

namespace detail {

Backend& CurrentBackend() {
  // Without an earlier SetBackend the first caller gets a headless one.
  if (!backend) backend = MakeHeadlessBackend();
  return *backend;
}

// Destroys the previous backend, so a reference from CurrentBackend must not be kept across this
// call.
void SetBackend(std::unique_ptr<Backend> next) { backend = std::move(next); }

}  // namespace detail

void StartHeadlessBackend() { detail::SetBackend(detail::MakeHeadlessBackend()); }

void ResetMachine() {
  detail::ResetScreen();
  detail::ResetKeyboard();
  ResetVideo();
  detail::ResetSpeaker();
  detail::ResetProgram();
  detail::ResetHeadlessScript();
  ResetDriveTable();
  ResetHostConfig();
  SetHostStartDirectory({});
}

void Flush() { detail::CurrentBackend().Flush(); }

}  // namespace dos
