#pragma once
// Conversion between the Windows-1252 bytes on disk and UTF-8 inside the program.
#include <string>
#include <string_view>

namespace ormel {

/// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code points U+0081 ... so that they survive a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);
/// The same into `out` (replacing what it held), which keeps its buffer from line to line.
void Cp1252ToUtf8(std::string_view bytes, std::string& out);

/// UTF-8 to Windows-1252 bytes. Characters the code page cannot hold become "?".
/// Malformed UTF-8 bytes are taken over as single bytes.
std::string Utf8ToCp1252(std::string_view text);

/// Decodes one UTF-8 sequence at text[i] into `cp`; its length in bytes, 0 when the bytes there
/// are no valid sequence.
size_t DecodeUtf8At(std::string_view text, size_t i, char32_t& cp);

/// Decodes one UTF-8 sequence at text[i] strictly: no overlong forms, no surrogates, nothing above
/// U+10FFFF. Its length in bytes, 0 when the bytes there are no valid sequence.
size_t DecodeStrictUtf8At(std::string_view text, size_t i, char32_t& cp);

/// True when the bytes are valid UTF-8 throughout (DecodeStrictUtf8At) and hold at least one
/// multi-byte sequence: a file that a modern editor saved as UTF-8. Windows-1252 text with umlauts
/// practically never passes, since its umlaut bytes are not followed by the bytes UTF-8 needs.
bool IsUtf8Text(std::string_view bytes);

/// Any bytes as valid UTF-8: valid sequences stay, every other byte is taken as Windows-1252.
std::string ValidUtf8(std::string_view bytes);

/// True when Windows-1252 has a byte for the code point.
bool InCp1252(char32_t cp);

/// Number of characters (code points) of a UTF-8 text.
size_t CharCount(std::string_view text);

/// Characters [first, first + count) of a UTF-8 text, counted in characters.
std::string CharSubstr(std::string_view text, size_t first, size_t count = std::string::npos);

/// Byte offset of character index `chars` in a UTF-8 text (the size when past the end).
size_t CharOffset(std::string_view text, size_t chars);

}  // namespace ormel
