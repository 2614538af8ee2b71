#pragma once
// The input check of the message dialog's input field.
#include <string_view>

namespace ormel {

/// True when every character is a blank, ",", "-", ".", a digit, a letter A-Z / a-z or one of
/// "ÄÖÜßäöü" (the text is UTF-8).
bool IsPlainInput(std::string_view utf8);

/// The message the dialog shows when the check fails.
inline constexpr const char* kSonderzeichenText = "Bitte keine Sonderzeichen!";

}  // namespace ormel
