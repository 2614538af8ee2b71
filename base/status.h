#pragma once
// The outcome of everything that can fail: done, declined by the user, or refused with a German
// reason that the window or the command line puts into its message.
#include <optional>
#include <string>
#include <utility>

namespace ormel {

/// What became of an action: done; declined by the user (no failure, nothing to show); or
/// refused with a German reason for the user.
class [[nodiscard]] TStatus {
 public:
  TStatus() = default;
  /// Done.
  static TStatus Ok() { return TStatus(); }
  /// Refused: the action cannot be done, for the German `reason` the window shows.
  static TStatus Fail(std::string reason) { return TStatus(Kind::Refused, std::move(reason)); }
  /// Declined: the user answered a question with no or cancel, so nothing happened. No window
  /// shows it; `note` ("Nicht gelöscht.") says what did not happen where a text is written anyway
  /// (a log, the command line's account of a script that stopped there).
  static TStatus Declined(std::string note = {}) { return TStatus(Kind::Declined, std::move(note)); }

  /// Done (true for neither a decline nor a refusal).
  bool IsOk() const { return kind_ == Kind::Done; }
  explicit operator bool() const { return IsOk(); }
  bool IsDeclined() const { return kind_ == Kind::Declined; }
  /// Refused: the one outcome that has something to tell the user.
  bool IsRefused() const { return kind_ == Kind::Refused; }
  /// The German reason of a refusal, the note of a decline; empty when done.
  const std::string& Reason() const { return reason_; }
  /// The same status with `prefix` put in front of a refusal's reason ("Das Farbschema ... konnte
  /// nicht gespeichert werden. " + reason); done and declined stay as they are.
  TStatus Prefixed(const std::string& prefix) const { return IsRefused() ? Fail(prefix + reason_) : *this; }
  /// Ignores a failure on purpose (say why where it is called).
  void Ignore() const {}

 private:
  enum class Kind { Done, Declined, Refused };
  TStatus(Kind kind, std::string reason) : kind_(kind), reason_(std::move(reason)) {}

  Kind kind_ = Kind::Done;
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

/// Evaluates `expr` (a TStatus) and returns it from the enclosing function when it was not done
/// (refused or declined). The enclosing function returns TStatus or a TResult.
#define ORMEL_RETURN_IF_FAILED(expr)                                                   \
  do {                                                                                 \
    if (::ormel::TStatus ormel_status_ = (expr); !ormel_status_) return ormel_status_; \
  } while (0)
