#pragma once
// The text checks of the themed edit field TZapEdit, free of any window code.
#include <string>
#include <string_view>

namespace ormel {

/// What a TZapEdit holds.
enum class Tzapedkinds { tzetext, tzeint, tzereal, tzedice };
/// How a form reacts to a bad text (stored with the field; the forms check in their own handlers).
enum class tzapedexit { tzequiet, tzestay, tzecorrect };

/// IsValid of a TZapEdit: text always; an integer or a number (within Min..Max when limited);
/// a dice expression.
bool IsValidFieldText(Tzapedkinds kind, bool limited, int min, int max, std::string_view text);

/// Why a number field refuses `text` as it is typed, or empty when it takes it: only a sign in
/// front and digits, and a whole number a file may hold (an empty field or a lone sign is taken
/// as the start of a number).
std::string IntFieldRefusal(std::string_view text);

/// A floating-point number written with "," or "." as decimal separator; false for anything else.
bool ParseReal(std::string_view text, double& value);

}  // namespace ormel
