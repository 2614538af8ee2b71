#pragma once
// The checks before ormel-cli writes a file: never over one of the command's inputs, never over an
// existing file of another kind than the one written.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel::cli {

/// The kinds of file ormel-cli reads and writes, as the file name's extension names them.
enum class TOutputKind { Hero, Race, Culture, Profession, Sheet, Pdf, Html, Other, None };

/// The kind an extension names ("he4", "ra4", "ku4", "pr4", "rtf", "pdf", "html", "htm"); Other for the files of the
/// data set that are never written by a command (".dat", ".csf", ".ini", ".jpg"), None else.
TOutputKind KindOfName(const std::string& path);

/// Whether `output` may be written with a file of `kind`: it must not be one of `inputs` (the same
/// file, also through a link, through ".." after a folder that is still to be made, or another
/// spelling of the path), and an existing file there must be of the same kind (by the extension of
/// the file a save replaces, at the end of a link; a name without one is judged by its content: a
/// sheet is RTF, a PDF begins "%PDF-", an HTML page "<!DOCTYPE html" or "<html", a hero or template with a version
/// line). Fails with a German reason naming the file.
TStatus CheckOutput(const std::string& output, TOutputKind kind, const std::vector<std::string>& inputs);

}  // namespace ormel::cli
