// The host's IWAD reader (which game an IWAD holds), on any bytes: each input
// is a file in memory, read through its /proc path.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/iwad_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("iwad", MFD_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  static_cast<void>(dos::host::IwadGameOf("/proc/self/fd/" + std::to_string(fd)));
  close(fd);
  return 0;
}
