/*
 * Keeps one HostInstallation for the process; setting replaces it whole, and a reset restores the
 * defaults.
 */
#include "platform/host/host_installation.h"

#include <utility>

namespace dos {

namespace {

HostInstallation current;

}  // namespace

const HostInstallation& CurrentHostInstallation() { return current; }

void SetHostInstallation(HostInstallation installation) { current = std::move(installation); }

void ResetHostInstallation() { current = HostInstallation{}; }

}  // namespace dos
