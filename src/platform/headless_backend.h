#pragma once
// The backend for tests: no display, keys from a script, no real waiting.

#include <memory>

#include "platform/backend.h"

namespace dos::detail {

std::unique_ptr<Backend> MakeHeadlessBackend();

}  // namespace dos::detail
