// The outcome of an operation that can fail for an expected reason: a value,
// or a message that says what went wrong.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kestrava {

template <typename T>
class Result {
public:
    static Result ok(T value) { Result r; r.value_ = std::move(value); return r; }
    static Result fail(std::string message) { Result r; r.error_ = std::move(message); return r; }
    explicit operator bool() const { return value_.has_value(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T* operator->() const { return &*value_; }
    const T& operator*() const { return *value_; }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

// A result that carries no value: success, or a message.
class Status {
public:
    static Status ok() { return Status(); }
    static Status fail(std::string message) { Status s; s.error_ = std::move(message); s.failed_ = true; return s; }
    explicit operator bool() const { return !failed_; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace kestrava
