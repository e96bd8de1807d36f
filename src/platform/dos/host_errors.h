#pragma once
// Host facts in DOS terms: errno values as DOS error numbers (by the kind of
// operation that failed), the attributes of an entry, 32-bit file sizes.

#include <sys/types.h>

#include <cstdint>
#include <string_view>

struct stat;

namespace dos::host {

enum class IoKind { Open, Read, Write, Change };

int DosErrorOf(int hostErrno, IoKind kind);

// DOS attributes of an existing entry: 10h directory or 20h file, 01h when the
// host would refuse writing, 02h for a name starting with a dot.
std::uint8_t AttributesOf(const char* hostPath, std::string_view hostName, const struct stat& st);
// The same without asking the host about access: writability is taken from
// the mode bits, our user and groups, and whether the file system is mounted
// read-only (for long directory searches; access lists are not looked at).
std::uint8_t AttributesFromMode(std::string_view hostName, const struct stat& st,
                                bool readOnlyFileSystem);
// The same from an entry's kind alone, read-only only when `readOnly` says so.
std::uint8_t AttributesOfKind(std::string_view hostName, bool isDirectory, bool readOnly);

// A host file size or position as DOS's 32 bits, held at the largest value.
std::uint32_t SizeOf(off_t size);

}  // namespace dos::host
