#pragma once
// Opening files for reading and replacing files on saving, safe against what a careless user or a
// hostile data set puts in the way: devices, FIFOs, huge files, planted links, parallel saves.
#include <cstddef>
#include <string>

#include "base/status.h"

namespace ormel {

/// What a file is read as. Each kind has a size limit far above any real file of its kind, so that
/// a mistaken or hostile file (a disk image, a link to a device) is refused instead of eating memory.
enum class TFileKind {
  Catalog,        ///< a catalog file of "daten"
  Template,       ///< a race, culture or profession template
  Hero,           ///< a hero file
  Index,          ///< the template index
  Scheme,         ///< a colour scheme
  Picture,        ///< a JPEG picture of a colour scheme
  Settings,       ///< ormel4.ini
  CleanupList,    ///< as.dat
  NameTable,      ///< namen.dat
  SheetTemplate,  ///< an RTF sheet template
  Other,
};

/// The size limit of a kind, in bytes.
size_t SizeLimit(TFileKind kind);
/// The kind a path names by its file name and extension (Other when neither tells).
TFileKind FileKindOf(const std::string& path);

/// Reads a whole file. Only regular files are read (a link to one is followed): a folder, FIFO,
/// device or socket is refused at once, without waiting for a writer ("ist keine normale Datei"),
/// and so is a file larger than the kind's limit (the message names the limit). A failure names
/// the file and says why in German.
TStatus ReadRegularFile(const std::string& path, TFileKind kind, std::string& bytes);

/// The reason of a failed ReadRegularFile without the file name in front ("Sie ist keine normale
/// Datei, sondern ein Gerät"), for messages that name the file their own way.
std::string ReadFailureReason(const TStatus& failure);

/// Whether anything (file, folder, FIFO ...) stands at `path`, following links.
bool PathExists(const std::string& path);

/// Replaces the file at `path` by `bytes` without ever destroying it: the bytes go to a temporary
/// file with a fresh name created exclusively in the target's folder (never through a link), which
/// takes over the old file's permissions, is flushed to disk, closed and renamed over the target.
/// A target that is a symbolic link stays a link: the file it points to is replaced. A failed save
/// leaves the old file as it was and no temporary file behind; the reason names the file.
TStatus SaveFileSafely(const std::string& path, const std::string& bytes);

/// Creates the file at `path` with `bytes` as SaveFileSafely writes it, but never replaces
/// anything: the finished temporary file takes the name only while it is still free, in one step,
/// so that of two programs creating the same name at the same moment exactly one succeeds. When
/// anything stands at `path` already (a file, a folder, a link, even a dangling one) nothing is
/// written, `taken` is set and the reason says "Die Datei ... gibt es schon".
TStatus CreateFileSafely(const std::string& path, const std::string& bytes, bool* taken = nullptr);

/// The file a save of `path` replaces: `path` itself, or the end of the chain of symbolic links
/// starting there. Fails for a link whose end does not exist and for a loop of links.
TStatus SaveTargetOf(const std::string& path, std::string& target);

/// The reason of a failed system call in German; the C library's texts are English.
std::string GermanSystemReason(int errorNumber);

/// Test hook: when set, the next save fails after writing the temporary file and before the
/// rename, as a crash or a full disk would.
void InjectSafeSaveFailureForTests(bool fail);
/// Whether that failure is still waiting for the next save.
bool SafeSaveFailureInjected();

}  // namespace ormel
