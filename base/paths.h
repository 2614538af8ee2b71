#pragma once
// Paths of the data set: every path is the start directory plus a relative path.
#include <string>
#include <string_view>
#include <vector>

namespace ormel {

/// Turns a stored relative path ("daten\talente.dat") into the native form ("daten/talente.dat").
std::string NativeRelative(const std::string& stored);

/// Joins a directory (ending in "/" or not) and a stored relative path.
std::string JoinPath(const std::string& dir, const std::string& stored);

/// Finds an existing file for `path`. When the exact path does not exist, each path component
/// is looked up case-insensitively and in its Windows-1252 spelling (a data set copied from
/// elsewhere may differ in letter case or store umlauts in single bytes). Returns the path
/// found, or `path` itself when nothing matches.
std::string ResolveExisting(const std::string& path);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);

/// Names of the entries of a folder (files and folders), unsorted; empty when it cannot be read.
std::vector<std::string> ListDir(const std::string& dir);
/// The same, false (with the system's error number in `error`) when the folder cannot be read.
bool TryListDir(const std::string& dir, std::vector<std::string>& names, int& error);

/// True when the last component of the path ends in "." and `ext` (given without the dot),
/// letter case aside: "Standard.RTF" has the extension "rtf". A name may consist of the extension alone.
bool HasExtension(std::string_view path, std::string_view ext);
/// The names of the files (not folders) of a folder that have the extension, in the German order of
/// the sorted lists; empty when the folder cannot be read.
std::vector<std::string> SortedFileNames(const std::string& dir, std::string_view ext);
/// The folder part of a path (without the final "/").
std::string DirName(const std::string& path);
/// The last component of a path.
std::string BaseName(const std::string& path);

}  // namespace ormel
