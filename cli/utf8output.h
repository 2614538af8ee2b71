#pragma once
// Keeps what ormel-cli writes valid UTF-8, whatever bytes its arguments or files bring in.
#include <ostream>
#include <streambuf>
#include <string>

namespace ormel::cli {

/// Sits between a stream and its buffer for the lifetime of the object: valid UTF-8 passes
/// unchanged, any other byte (a file name in Windows-1252, a stray byte in an argument) is written
/// as its Windows-1252 character. A sequence cut by a flush waits for its rest.
class TUtf8Output : public std::streambuf {
 public:
  explicit TUtf8Output(std::ostream& stream);
  ~TUtf8Output() override;
  TUtf8Output(const TUtf8Output&) = delete;
  TUtf8Output& operator=(const TUtf8Output&) = delete;

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  /// Passes the pending bytes on; without `final` an incomplete sequence at the end stays pending.
  void Pass(bool final);
  std::ostream& stream_;
  std::streambuf* target_;
  std::string pending_;
};

}  // namespace ormel::cli
