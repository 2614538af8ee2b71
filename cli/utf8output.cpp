#include "cli/utf8output.h"

#include "base/encoding.h"

namespace ormel::cli {
namespace {

// True when text[i...] is the start of a UTF-8 sequence whose remaining bytes have not come yet.
bool IncompleteAtEnd(const std::string& text, size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
  if (len == 0 || i + len <= text.size()) return false;
  for (size_t k = i + 1; k < text.size(); ++k)
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return false;
  return true;
}

}  // namespace

TUtf8Output::TUtf8Output(std::ostream& stream) : stream_(stream), target_(stream.rdbuf(this)) {}

TUtf8Output::~TUtf8Output() {
  Pass(true);
  target_->pubsync();
  stream_.rdbuf(target_);
}

TUtf8Output::int_type TUtf8Output::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  pending_ += traits_type::to_char_type(ch);
  if (pending_.size() >= 4096) Pass(false);
  return ch;
}

std::streamsize TUtf8Output::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<size_t>(n));
  if (pending_.size() >= 4096) Pass(false);
  return n;
}

int TUtf8Output::sync() {
  Pass(false);
  return target_->pubsync();
}

void TUtf8Output::Pass(bool final) {
  size_t end = pending_.size();
  if (!final) {
    // At most the last three bytes can be the beginning of a sequence still on its way.
    for (size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
      if (IncompleteAtEnd(pending_, pending_.size() - back)) {
        end = pending_.size() - back;
        break;
      }
    }
  }
  const std::string out = ValidUtf8(std::string_view(pending_).substr(0, end));
  target_->sputn(out.data(), static_cast<std::streamsize>(out.size()));
  pending_.erase(0, end);
}

}  // namespace ormel::cli
