// Reads file contents for the duplicate features: a safe opening, the edge
// hash (SHA-256 of the first and last 64 KiB, of the whole file up to 128
// KiB), the full SHA-256, and byte-for-byte comparison. Files are read
// through NoCacheReader, so a search never fills the page cache and leaves
// what was cached before in place; files whose contents live elsewhere do not
// exist on Linux, so nothing needs to stop their download. No shared state
// but each thread's own block buffers: any thread may call at once. Failures
// throw DuplicateReadError.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Platform/FileDescriptor.hpp"
#include "Platform/SHA256.hpp"

namespace velmora::DuplicateHasher {

inline constexpr std::int64_t edgeBytes = 65'536;
// Small enough that a block copied out of the page cache is still in the
// core's own cache when it is hashed or compared (two at once).
inline constexpr std::int64_t blockBytes = 131'072;

using Digest = SHA256::Digest;

// Opens the path read-only, never through a final symbolic link, closed on
// exec; only a regular file is accepted. The open does not wait (a FIFO put
// at the path neither blocks nor is read); the descriptor is blocking again
// when it is returned.
FileDescriptor open(const std::string& path);

// The edge hash for a file of `size` bytes (the size the caller knows). A
// file that no longer has that size changed since it was learnt, and throws
// as unreadable.
Digest partialHash(const std::string& path, std::int64_t size);

// The whole file's digest, read a block at a time; none when `isCancelled`
// answers true before the first read or after any block. `progress` gets the
// length of each block read.
std::optional<Digest> fullHash(const std::string& path, const std::function<bool()>& isCancelled,
                               const std::function<void(std::int64_t)>& progress);

// Whether the descriptor's file, read from its current offset, holds the
// same bytes as the file at `path`. `label` names the descriptor's side in
// errors; the descriptor stays open.
bool compare(int fd, const std::string& label, const std::string& path);

// Whether two files hold the same bytes.
bool sameContents(const std::string& first, const std::string& second);

// Whether the descriptor's file, read from its start through a duplicate
// descriptor (named "clone" in errors), holds the same bytes as the path.
bool sameContents(int fd, const std::string& path);

}  // namespace velmora::DuplicateHasher
