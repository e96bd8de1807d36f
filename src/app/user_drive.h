#pragma once
// Drive Q:, the per-user folder on the emulated PC.

namespace dos {

// Mounts the per-user folder as Q: (unless the host configuration gives Q:
// a directory of its own), made first when `create` is set. False when there
// is no such folder.
[[nodiscard]] bool MountUserFolder(bool create);

}  // namespace dos
