#pragma once
// The outcome of everything that can fail: success, or failure with a German reason that
// the window or the command line puts into its message.
#include <optional>
#include <string>
#include <utility>

namespace ormel {

/// Success, or failure with a German reason for the user.
class [[nodiscard]] TStatus {
 public:
  TStatus() = default;
  static TStatus Ok() { return TStatus(); }
  static TStatus Fail(std::string reason) {
    TStatus s;
    s.ok_ = false;
    s.reason_ = std::move(reason);
    return s;
  }
  bool IsOk() const { return ok_; }
  explicit operator bool() const { return ok_; }
  /// The German reason of a failure; empty on success.
  const std::string& Reason() const { return reason_; }
  /// The same status with `prefix` put in front of a failure's reason ("Das Farbschema ... konnte
  /// nicht gespeichert werden. " + reason); success stays success.
  TStatus Prefixed(const std::string& prefix) const { return ok_ ? *this : Fail(prefix + reason_); }
  /// Ignores a failure on purpose (say why where it is called).
  void Ignore() const {}

 private:
  bool ok_ = true;
  std::string reason_;
};

/// A value, or the status that tells why there is none.
template <class T>
class [[nodiscard]] TResult {
 public:
  TResult(T value) : value_(std::move(value)) {}
  TResult(TStatus failure) : status_(std::move(failure)) {}
  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  const TStatus& Status() const { return status_; }
  const std::string& Reason() const { return status_.Reason(); }
  T& Value() { return *value_; }
  const T& Value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  TStatus status_;
};

}  // namespace ormel

/// Evaluates `expr` (a TStatus) and returns it from the enclosing function when it failed. The
/// enclosing function returns TStatus or a TResult.
#define ORMEL_RETURN_IF_FAILED(expr)                                                   \
  do {                                                                                 \
    if (::ormel::TStatus ormel_status_ = (expr); !ormel_status_) return ormel_status_; \
  } while (0)
